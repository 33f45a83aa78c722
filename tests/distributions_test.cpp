#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "core/distribution_tails.h"
#include "core/response_model.h"
#include "tests/test_support.h"

// Deviates from a 30-digit evaluation of sqrt(2) erfinv(2p - 1).
TEST(NormalQuantile, GivesTheDeviateToFullPrecision) {
    const struct {
        double p, deviate;
    } cases[] = {
        {0.5, 0},
        {0.975, 1.9599639845400542355},
        {0.95, 1.6448536269514727149},
        {0.9, 1.281551565544600467},
        {0.75, 0.6744897501960817432},
        {0.25, -0.6744897501960817432},
        {0.99, 2.3263478740408411009},
        {0.001, -3.0902323061678135415},
        {1e-10, -6.3613409024040562047},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(NormalQuantile(c.p), c.deviate, 1e-15 * std::fabs(c.deviate)) << c.p;
    }
    EXPECT_EQ(ExactProbit(0.5), 5);
    EXPECT_TRUE(std::isinf(NormalQuantile(0)) && NormalQuantile(0) < 0);
    EXPECT_TRUE(std::isinf(NormalQuantile(1)) && NormalQuantile(1) > 0);
    EXPECT_TRUE(std::isnan(NormalQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(NormalQuantile(1.5)));
}

// Far into the lower tail, where a crude inverse loses its digits; in the
// upper tail p itself holds fewer digits of the deviate as it nears 1.
TEST(NormalQuantile, InvertsTheDistributionFunction) {
    for (double z = -37.5; z <= 2; z += 0.25) {
        EXPECT_NEAR(NormalQuantile(NormalCdf(z)), z, 1e-14 * std::fabs(z) + 1e-14) << z;
    }
}

// For each model's record: F + survival = 1, the density and its slope are
// the derivatives of F and of the density, the quantile inverts F, the start
// is the quantile plus the offset, and the survival keeps its digits far in
// the upper tail.
TEST(ResponseModels, DistributionDensityAndQuantileAgree) {
    const struct {
        ResponseModel model;
        const char* name;
        const char* key;
        double offset;
        double farZ, farSurvival;  // from a 30-digit evaluation
    } models[] = {
        {ResponseModel::Probit, "probit", "probit", 5, 10, 7.619853024160526066e-24},
        {ResponseModel::Logit, "logit", "logit", 0, 40, 4.2483542552915889773e-18},
        {ResponseModel::ComplementaryLogLog, "complementary log-log", "cloglog", 0, 3,
         1.8921786948382926336e-9},
    };
    ASSERT_EQ(ResponseModels().size(), std::size(models));
    for (const auto& m : models) {
        const ModelFamily& family = FamilyOf(m.model);
        SCOPED_TRACE(family.key);
        EXPECT_EQ(family.model, m.model);
        EXPECT_EQ(&ResponseModels()[static_cast<std::size_t>(m.model)], &family);
        EXPECT_STREQ(family.name, m.name);
        EXPECT_STREQ(family.key, m.key);
        EXPECT_EQ(family.offset, m.offset);
        EXPECT_TRUE(CloseTo(family.survival(m.farZ), m.farSurvival, 13));
        for (double z = -6; z <= 3; z += 0.25) {
            const double f = family.distribution(z);
            EXPECT_NEAR(f + family.survival(z), 1, 3e-16);
            const double h = 1e-5;
            const double numericDensity =
                (family.distribution(z + h) - family.distribution(z - h)) / (2 * h);
            EXPECT_NEAR(family.density(z), numericDensity, 1e-9);
            const double numericSlope = (family.density(z + h) - family.density(z - h)) / (2 * h);
            EXPECT_NEAR(family.densitySlope(z), numericSlope, 1e-9);
            // Where F nears 1 its rounding, not the quantile, limits the digits.
            EXPECT_NEAR(family.quantile(f), z, 1e-15 * f / family.density(z) + 1e-14 * std::fabs(z));
            EXPECT_EQ(family.startValue(f), family.quantile(f) + family.offset);
        }
    }
    EXPECT_EQ(FamilyOf(ResponseModel::Logit).distribution(0), 0.5);
    EXPECT_DOUBLE_EQ(FamilyOf(ResponseModel::ComplementaryLogLog).distribution(0), 1 - std::exp(-1.0));
}

// The classic probit's record is the probit with the tabled approximations:
// within their errors of the exact record (2.1e-7 for F with the program's
// coefficients, 4.5e-4 for the deviate of the start), its density that of
// 0.3989423 for 1 / sqrt(2 pi).
TEST(ResponseModels, TheClassicProbitIsTheProbitTabled) {
    const ModelFamily& tabled = ClassicProbitFamily();
    const ModelFamily& exact = FamilyOf(ResponseModel::Probit);
    EXPECT_EQ(tabled.model, ResponseModel::Probit);
    EXPECT_STREQ(tabled.name, exact.name);
    EXPECT_STREQ(tabled.scaleWords, exact.scaleWords);
    EXPECT_EQ(tabled.offset, 5);
    for (double z = -6; z <= 6; z += 0.25) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(tabled.distribution(z), exact.distribution(z), 2.1e-7);
        EXPECT_EQ(tabled.survival(z), 1 - tabled.distribution(z));
        EXPECT_TRUE(CloseTo(tabled.density(z), exact.density(z), 6));
        EXPECT_EQ(tabled.densitySlope(z), -z * tabled.density(z));
    }
    EXPECT_EQ(tabled.density(0), 0.3989423);
    for (double p : {0.001, 0.1, 0.3, 0.5, 0.7, 0.9, 0.999}) {
        EXPECT_NEAR(tabled.startValue(p), exact.startValue(p), 4.5e-4) << p;
        EXPECT_EQ(tabled.quantile(p), exact.quantile(p)) << p;
    }
}

// Tabled 5 % points, and closed forms of the tails that hold for particular
// degrees of freedom, down to tails of 1e-100.
TEST(DistributionTails, ChiSquareAndFTails) {
    // Five-figure table points: the tail is 0.05 to the accuracy of the point.
    const struct {
        double x, df;
    } chiSquarePoints[] = {{3.841459, 1}, {5.991465, 2}, {7.814728, 3}, {11.0705, 5}, {124.3421, 100}};
    for (const auto& c : chiSquarePoints) {
        EXPECT_TRUE(CloseTo(ChiSquareUpperTail(c.x, c.df), 0.05, 5)) << c.df;
    }
    const struct {
        double f, df1, df2;
    } fPoints[] = {{4.102821, 2, 10}, {4.964603, 1, 10}, {3.098391, 3, 20}, {2.866081, 4, 20}};
    for (const auto& c : fPoints) {
        EXPECT_TRUE(CloseTo(FUpperTail(c.f, c.df1, c.df2), 0.05, 5)) << c.df1 << "," << c.df2;
    }

    for (double x : {0.01, 0.5, 3.0, 20.0, 200.0, 460.0}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(CloseTo(ChiSquareUpperTail(x, 1), std::erfc(std::sqrt(x / 2)), 13));
        EXPECT_TRUE(CloseTo(ChiSquareUpperTail(x, 2), std::exp(-x / 2), 13));
        EXPECT_TRUE(CloseTo(ChiSquareUpperTail(x, 4), std::exp(-x / 2) * (1 + x / 2), 13));
        EXPECT_TRUE(CloseTo(RegularizedGammaP(1, x / 2), -std::expm1(-x / 2), 13));
    }
    for (double f : {0.05, 1.0, 4.0, 60.0, 1e5}) {
        SCOPED_TRACE(f);
        for (double d2 : {1.0, 6.0, 40.0, 300.0}) {
            // F on (2, d2): (1 + 2 f / d2)^(-d2 / 2).
            EXPECT_TRUE(CloseTo(FUpperTail(f, 2, d2), std::pow(1 + 2 * f / d2, -d2 / 2), 12)) << d2;
        }
        // F on (1, 1) is the square of a Cauchy variable: 1 - 2 atan(sqrt f) / pi.
        EXPECT_TRUE(
            CloseTo(FUpperTail(f, 1, 1), 1 - 2 * std::atan(std::sqrt(f)) / std::numbers::pi, 12));
    }
    EXPECT_TRUE(CloseTo(RegularizedBeta(0.3, 2, 3), 0.3483, 13));  // 6 x^2 - 8 x^3 + 3 x^4
    EXPECT_TRUE(CloseTo(RegularizedBeta(0.3, 2, 3) + RegularizedBeta(0.7, 3, 2), 1, 14));

    EXPECT_EQ(ChiSquareUpperTail(0, 3), 1);
    EXPECT_EQ(FUpperTail(0, 2, 5), 1);
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(1, 0)));
    EXPECT_TRUE(std::isnan(FUpperTail(1, 2, 0)));
    EXPECT_TRUE(std::isnan(RegularizedBeta(1.5, 2, 3)));
}
