#include "core/proportion_statistics.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "core/diagnostic_test.h"
#include "input/diagnostic_scheme_reader.h"

namespace {

// Wilson's interval as the textbooks write it, (p + z^2/2n -/+ z sqrt(p(1-p)/n
// + z^2/4n^2)) / (1 + z^2/n): another arrangement of the same formula.
ProportionInterval TextbookWilson(double x, double n) {
    const double z = 1.959964;
    const double p = x / n;
    const double centre = p + z * z / (2 * n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {p, (centre - half) / (1 + z * z / n), (centre + half) / (1 + z * z / n)};
}

TEST(WilsonInterval, GivesNewcombesPublishedScoreIntervals) {
    // Newcombe (1998), Stat. Med. 17:857, Table II, the score method, to 4 decimals.
    struct Case {
        int x, n;
        double lower, upper;
    };
    for (const Case& c : {Case{81, 263, 0.2553, 0.3662}, Case{15, 148, 0.0624, 0.1605},
                          Case{0, 20, 0.0, 0.1611}, Case{1, 29, 0.0061, 0.1718}}) {
        const ProportionInterval interval = WilsonInterval(c.x, c.n);
        EXPECT_NEAR(interval.lower, c.lower, 5e-5) << c.x << "/" << c.n;
        EXPECT_NEAR(interval.upper, c.upper, 5e-5) << c.x << "/" << c.n;
        EXPECT_DOUBLE_EQ(interval.estimate, static_cast<double>(c.x) / c.n);
    }
    for (double x : {1.0, 7.0, 50.0, 93.5, 99.0}) {
        const ProportionInterval textbook = TextbookWilson(x, 100);
        EXPECT_NEAR(WilsonInterval(x, 100).lower, textbook.lower, 1e-14) << x;
        EXPECT_NEAR(WilsonInterval(x, 100).upper, textbook.upper, 1e-14) << x;
    }
    // The ends are exact, and no count outside 0..n has an interval.
    EXPECT_EQ(WilsonInterval(0, 50).lower, 0.0);
    EXPECT_EQ(WilsonInterval(50, 50).upper, 1.0);
    EXPECT_TRUE(std::isnan(WilsonInterval(51, 50).lower));
    EXPECT_TRUE(std::isnan(WilsonInterval(0, 0).upper));
}

TEST(BatchAgreement, IsPearsonsChiSquareOfTheBatchesWorkedByHand) {
    // 25 of 25 and 20 of 25: p = 0.9, expected 22.5 dead in each, variance
    // 25 (0.9)(0.1) = 2.25; chi-square 2 (2.5^2 / 2.25) = 5.5556 on 1 df,
    // P = erfc(sqrt(5.5556 / 2)).
    const BatchAgreement split = TestBatchAgreement({25, 20}, {25, 25});
    EXPECT_NEAR(split.chiSquare, 2 * 6.25 / 2.25, 1e-12);
    EXPECT_EQ(split.df, 1);
    EXPECT_NEAR(split.pValue, std::erfc(std::sqrt(split.chiSquare / 2)), 1e-12);
    EXPECT_FALSE(split.agree);
    EXPECT_NEAR(split.dispersion, split.chiSquare, 1e-12);
    // Batches that all died, or a single batch, agree with nothing to test.
    EXPECT_TRUE(TestBatchAgreement({25, 25, 25}, {25, 25, 25}).agree);
    EXPECT_EQ(TestBatchAgreement({25, 25, 25}, {25, 25, 25}).chiSquare, 0.0);
    EXPECT_EQ(TestBatchAgreement({20}, {25}).df, 0);
    // Close batches agree, and their interval is Wilson's of the pooled counts.
    const BatchAgreement close = TestBatchAgreement({23, 24, 22, 24}, {25, 25, 25, 25});
    EXPECT_TRUE(close.agree);
    const ProportionInterval pooled = PooledMortalityInterval(93, 100, close);
    EXPECT_EQ(pooled.lower, WilsonInterval(93, 100).lower);
    // Disagreeing batches widen it to the effective sample size n / dispersion.
    const ProportionInterval widened = PooledMortalityInterval(45, 50, split);
    const ProportionInterval effective =
        WilsonInterval(0.9 * 50 / split.dispersion, 50 / split.dispersion);
    EXPECT_EQ(widened.estimate, 0.9);
    EXPECT_NEAR(widened.lower, effective.lower, 1e-15);
    EXPECT_LT(widened.lower, WilsonInterval(45, 50).lower);
    EXPECT_GT(widened.upper, WilsonInterval(45, 50).upper);
}

// The MOVER-R limits as roots of the equations that define them (Donner and
// Zou 2012): the lower limit R where the lower limit of a - R b by the
// method of variance estimates recovery, a - R b - sqrt((a - l1)^2 + R^2 (u2 - b)^2),
// is 0, and the upper where a - R b + sqrt((u1 - a)^2 + R^2 (b - l2)^2) is 0,
// found by bisection.
double Bisect(double low, double high, const std::function<double(double)>& f) {
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        if ((f(middle) > 0) == (f(low) > 0)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

TEST(RatioInterval, SolvesTheEquationsOfTheMethodOfVarianceEstimatesRecovery) {
    for (auto [xt, nt, xc, nc] :
         {std::array<int, 4>{50, 100, 5, 50}, {70, 100, 3, 50}, {96, 100, 9, 60}, {10, 100, 1, 25}}) {
        // The survivals, treated over control.
        const ProportionInterval t = WilsonInterval(nt - xt, nt);
        const ProportionInterval c = WilsonInterval(nc - xc, nc);
        const ProportionInterval ratio = RatioInterval(t, c);
        const double a = t.estimate, b = c.estimate;
        const double lower = Bisect(0, a / b, [&](double r) {
            return a - r * b - std::sqrt(std::pow(a - t.lower, 2) + r * r * std::pow(c.upper - b, 2));
        });
        const double upper = Bisect(a / b, 10, [&](double r) {
            return a - r * b + std::sqrt(std::pow(t.upper - a, 2) + r * r * std::pow(b - c.lower, 2));
        });
        EXPECT_DOUBLE_EQ(ratio.estimate, a / b);
        EXPECT_NEAR(ratio.lower, lower, 1e-12) << xt << "/" << nt;
        EXPECT_NEAR(ratio.upper, upper, 1e-12) << xt << "/" << nt;
    }
}

TEST(AbbottCorrectedInterval, CarriesTheControlsUncertaintyAndKeepsTheEnds) {
    // The CDC guideline's worked example: 50 % treated, 10 % control: (50 - 10) / (100 - 10).
    const ProportionInterval treated = WilsonInterval(50, 100);
    const ProportionInterval control = WilsonInterval(5, 50);
    const ProportionInterval corrected = AbbottCorrectedInterval(treated, control);
    EXPECT_NEAR(corrected.estimate, 40.0 / 90.0, 1e-15);
    EXPECT_EQ(CorrectedMortalityTenths(50, 100, 5, 50), 444);
    // Wider than the treated interval corrected at the control's point, the
    // usual practice, which leaves the control's own uncertainty out.
    const double pointLower = (treated.lower - 0.1) / 0.9;
    const double pointUpper = (treated.upper - 0.1) / 0.9;
    EXPECT_LT(corrected.lower, pointLower);
    EXPECT_GT(corrected.upper, pointUpper);
    // 100 % stays 100 %, its upper limit 1.
    const ProportionInterval all =
        AbbottCorrectedInterval(WilsonInterval(100, 100), WilsonInterval(5, 50));
    EXPECT_EQ(all.estimate, 1.0);
    EXPECT_EQ(all.upper, 1.0);
    EXPECT_EQ(CorrectedMortalityTenths(100, 100, 5, 50), 1000);
    // Below the control's mortality is 0; every control insect dead has none.
    EXPECT_EQ(AbbottCorrectedInterval(WilsonInterval(2, 100), WilsonInterval(5, 50)).estimate, 0.0);
    EXPECT_EQ(CorrectedMortalityTenths(2, 100, 5, 50), 0);
    EXPECT_TRUE(std::isnan(AbbottCorrectedInterval(treated, WilsonInterval(50, 50)).estimate));
    EXPECT_EQ(CorrectedMortalityTenths(50, 100, 50, 50), -1);
}

TEST(MortalityTenths, RoundsTheExactFractionHalvesToEven) {
    EXPECT_EQ(MortalityTenths(98, 100), 980);
    EXPECT_EQ(MortalityTenths(979, 1000), 979);
    EXPECT_EQ(MortalityTenths(1959, 2000), 980);  // 97.95: to the even 98.0
    EXPECT_EQ(MortalityTenths(1957, 2000), 978);  // 97.85: to the even 97.8
    EXPECT_EQ(MortalityTenths(2, 3), 667);
    EXPECT_EQ(MortalityTenths(1, 0), -1);
    // (981 x 100 - 5 x 1000) / (1000 x 95) is exactly 98 %, which floating point misses.
    EXPECT_EQ(CorrectedMortalityTenths(981, 1000, 5, 100), 980);
}

TEST(FisherExactTwoSided, GivesTheHypergeometricTailsWorkedByHand) {
    // Fisher's tea tasting, 3 of 4 against 1 of 4: the tables of the margins
    // have probabilities 1, 16, 36, 16, 1 in 70; those no likelier than the
    // observed 16 / 70 sum to 34 / 70.
    EXPECT_NEAR(FisherExactTwoSided(3, 4, 1, 4), 34.0 / 70.0, 1e-12);
    // 4 of 4 against 0 of 4: 2 / 70.
    EXPECT_NEAR(FisherExactTwoSided(4, 4, 0, 4), 2.0 / 70.0, 1e-12);
    EXPECT_NEAR(FisherExactTwoSided(2, 4, 2, 4), 1.0, 1e-12);
    EXPECT_EQ(FisherExactTwoSided(25, 25, 25, 25), 1.0);
    // 96 of 100 against 70 of 100 differ: p well below 0.001.
    EXPECT_LT(FisherExactTwoSided(96, 100, 70, 100), 1e-5);
}

// The corrected mortality's interval covers the true corrected mortality in
// about 95 % of tests, at control mortalities of 0 %, 5 % and 15 %: tests of
// four treated batches of 25 and two control batches of 25 drawn at random
// (a fixed seed, so that the run is the same each time) and analysed as the
// program analyses them, the dispersion test and its widening included. The
// number of tests bounds the time: 48 000 tests, a second or two.
TEST(AbbottCorrectedInterval, CoversTheTrueCorrectedMortalityInSimulatedTests) {
    std::mt19937_64 random(20260316);
    const auto draw = [&](int n, double p) {
        std::int64_t dead = 0;
        for (int i = 0; i < n; ++i) dead += (random() >> 11) * 0x1.0p-53 < p;
        return dead;
    };
    const DiagnosticScheme& scheme = WhoScheme().scheme;
    constexpr int kTests = 4000;
    for (double controlMortality : {0.0, 0.05, 0.15}) {
        double sum = 0;
        int settings = 0;
        for (double corrected : {0.5, 0.8, 0.9, 0.95}) {
            const double treated = controlMortality + (1 - controlMortality) * corrected;
            int covered = 0;
            for (int k = 0; k < kTests; ++k) {
                DiagnosticTest test;
                for (int b = 0; b < 4; ++b) test.treated.push_back({25, draw(25, treated)});
                for (int b = 0; b < 2; ++b) test.control.push_back({25, draw(25, controlMortality)});
                const ArmResult arm = AnalyseDiagnosticTest(test, scheme).arm;
                // A control that all died has no corrected mortality; it
                // covers nothing.
                covered += arm.corrected.lower <= corrected && corrected <= arm.corrected.upper;
            }
            const double coverage = static_cast<double>(covered) / kTests;
            RecordProperty(
                "coverage_" + std::to_string(controlMortality) + "_" + std::to_string(corrected),
                std::to_string(coverage));
            EXPECT_GT(coverage, 0.925) << controlMortality << " " << corrected;
            EXPECT_LT(coverage, 0.985) << controlMortality << " " << corrected;
            sum += coverage;
            ++settings;
        }
        EXPECT_NEAR(sum / settings, 0.95, 0.012) << "control mortality " << controlMortality;
    }
}

}  // namespace
