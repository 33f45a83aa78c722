#include "core/strain_comparison.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "output/comparison_summary.h"
#include "tests/test_support.h"

namespace {

const std::vector<DoseRow>& kExample = kExampleRows;

// Two small homogeneous datasets, 1 and 2 df, the second with control mortality.
const std::vector<DoseRow> kSmallReference = {{0, 40, 0}, {1, 40, 6}, {2, 40, 18}, {4, 40, 31}};
const std::vector<DoseRow> kSmallField = {
    {0, 40, 1}, {4, 40, 7}, {8, 40, 17}, {16, 40, 30}, {32, 40, 37}};

// Heterogeneous (chi-square about 14.6 with 3 df) but with g below 1.
const std::vector<DoseRow> kScatteredField = {{0, 100, 0},   {5, 100, 8},   {10, 100, 40},
                                              {20, 100, 45}, {40, 100, 88}, {80, 100, 95}};

// Mortality hardly rises: g far above 1.
const std::vector<DoseRow> kFlat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

// Mortality falls with dose: a negative slope.
const std::vector<DoseRow> kFalling = {{0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}};
const std::vector<DoseRow> kFallingLater = {{0, 50, 1},  {2, 50, 44},  {4, 50, 36},
                                            {8, 50, 22}, {16, 50, 12}, {32, 50, 4}};

// Mortality rises slowly over few doses: g between 0.5 and 1 (about 0.65 and 0.79).
const std::vector<DoseRow> kPoorlyDetermined = {{0, 50, 0}, {1, 50, 14}, {2, 50, 22}, {4, 50, 26}};
const std::vector<DoseRow> kVeryPoorlyDetermined = {{0, 50, 0}, {1, 50, 17}, {2, 50, 24}, {4, 50, 28}};

// The same counts at the reciprocal doses: x turns into -x, so a falling line
// turns into a rising one with the same g and the opposite slope.
std::vector<DoseRow> Mirror(std::vector<DoseRow> rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) rows[i].dose = 1 / rows[i].dose;
    return rows;
}

}  // namespace

TEST(StrainComparison, VarianceOfTheLogLD50IsTheStoredOne) {
    const ModelFit example = FitOrFail(kExample);
    ASSERT_EQ(example.line.heterogeneityFactor, 1);
    EXPECT_DOUBLE_EQ(LogLethalDoseVariance(example.line, 5), example.logLD50Variance);

    // Heterogeneous data widen it by h; the stored variance never has h in it.
    const ModelFit scattered = FitOrFail(kScatteredField);
    ASSERT_GT(scattered.line.heterogeneityFactor, 1);
    EXPECT_DOUBLE_EQ(LogLethalDoseVariance(scattered.line, 5),
                     scattered.line.heterogeneityFactor * scattered.logLD50Variance);
}

// Expected values from an independent evaluation of the fit (Abbott, iterated
// weights, the tabled approximations) and of the ratio formulas in double precision.
TEST(StrainComparison, ResistanceRatiosWithTheirLimits) {
    const struct {
        const char* name;
        std::vector<DoseRow> reference, field;
        double criticalValue;
        double rr50, lower50, upper50, rr90, lower90, upper90;
        bool different50;
    } cases[] = {
        // Both homogeneous: the normal 1.959964.
        {"homogeneous", kSmallReference, kSmallField, 1.959964, 4.275384779580706, 3.243264013772957,
         5.635962701724708, 4.644628115424831, 2.701375108727362, 7.985773712395612, true},
        // One heterogeneous: t for its 3 df (not the homogeneous strain's
        // smaller 2), and the field's variance times its h.
        {"heterogeneous", kSmallField, kScatteredField, 3.18, 1.735122855866078, 1.001594140853802,
         3.005859561421202, 1.979920579762115, 0.7827883592000697, 5.007848489432672, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelFit reference = FitOrFail(c.reference);
        const ModelFit field = FitOrFail(c.field);
        EXPECT_EQ(RatioCriticalValue(reference.line, field.line), c.criticalValue);
        const StrainComparison comparison = CompareFits(reference, field);
        EXPECT_EQ(comparison.rr50.limits, RatioLimits::Available);
        EXPECT_TRUE(CloseTo(comparison.rr50.ratio, c.rr50, 11));
        EXPECT_TRUE(CloseTo(comparison.rr50.lower, c.lower50, 11));
        EXPECT_TRUE(CloseTo(comparison.rr50.upper, c.upper50, 11));
        EXPECT_TRUE(CloseTo(comparison.rr90.ratio, c.rr90, 11));
        EXPECT_TRUE(CloseTo(comparison.rr90.lower, c.lower90, 11));
        EXPECT_TRUE(CloseTo(comparison.rr90.upper, c.upper90, 11));
        EXPECT_EQ(comparison.rr50.SignificantlyDifferent(), c.different50);
        // RR50 is the ratio of the two LD50s the Runs report.
        EXPECT_TRUE(CloseTo(comparison.rr50.ratio,
                            FitLethalDoseAt(field, 50).dose / FitLethalDoseAt(reference, 50).dose, 13));
    }
}

TEST(StrainComparison, CriticalValueComesFromTheHeterogeneousStrainsOnly) {
    // Only a heterogeneous strain brings a variance estimated from its
    // chi-square, and with it the t of its degrees of freedom.
    const struct {
        double h1;
        int df1;
        double h2;
        int df2;
        double criticalValue;
    } cases[] = {
        {1, 2, 1, 10, 1.959964},                      // neither heterogeneous
        {3.5, 10, 1, 2, 2.23},                        // the homogeneous strain's 2 df play no part
        {1, 2, 3.5, 10, 2.23},                        // nor when it is the reference
        {2, 4, 3, 7, 2.78},                           // both heterogeneous: the smaller df
        {3, 7, 2, 4, 2.78},      {2, 18, 1, 1, 2.1},  // the longest file: the table's last row
    };
    // Each line carries the t of its own limits, as the Run's rule gives it.
    const auto runRuleT = [](double h, int df) {
        return h > 1 ? TCriticalValue(std::min(df, kLastTabledDf)) : kNormalFivePercentPoint;
    };
    for (const auto& c : cases) {
        LineEstimate one, two;
        one.heterogeneityFactor = c.h1, one.degreesOfFreedom = c.df1, one.tValue = runRuleT(c.h1, c.df1);
        two.heterogeneityFactor = c.h2, two.degreesOfFreedom = c.df2, two.tValue = runRuleT(c.h2, c.df2);
        EXPECT_EQ(RatioCriticalValue(one, two), c.criticalValue)
            << c.h1 << " " << c.df1 << " " << c.h2 << " " << c.df2;
    }
    // Under "always" the factor applies whenever chi-square / df is above 1,
    // with t on df in full: the t of 4 df is 2.776445 (any table of t), not
    // the program's 2.78; a line with chi-square / df below 1 plays no part.
    LineEstimate four, seven, calm;
    const Heterogeneity onFour = HeterogeneityRule(5, 4, ApplyHeterogeneity::Always);
    const Heterogeneity onSeven = HeterogeneityRule(9, 7, ApplyHeterogeneity::Always);
    const Heterogeneity below = HeterogeneityRule(1.5, 2, ApplyHeterogeneity::Always);
    four.heterogeneityFactor = onFour.h, four.tValue = onFour.t, four.degreesOfFreedom = 4;
    seven.heterogeneityFactor = onSeven.h, seven.tValue = onSeven.t, seven.degreesOfFreedom = 7;
    calm.heterogeneityFactor = below.h, calm.tValue = below.t, calm.degreesOfFreedom = 2;
    EXPECT_NEAR(RatioCriticalValue(seven, four), 2.776445105, 1e-9);
    EXPECT_NEAR(RatioCriticalValue(calm, seven), 2.364624252, 1e-9);
    EXPECT_EQ(RatioCriticalValue(calm, calm), kNormalFivePercentPoint);
}

TEST(StrainComparison, ParallelismOfTwoLines) {
    const struct {
        double b1, sxx1, h1, b2, sxx2, h2;
        double chiSquare;
        bool parallel;
    } cases[] = {
        // V(b1) = 1/5 = 0.2, V(b2) = 1.5/2 = 0.75: (4 - 2.5)^2 / 0.95
        {4, 5, 1, 2.5, 2, 1.5, 2.25 / 0.95, true},
        // (4 - 1.5)^2 / 0.95 = 6.578947...
        {4, 5, 1, 1.5, 2, 1.5, 6.25 / 0.95, false},
        // Exactly at 3.84 still counts as parallel: (3 - 1)^2 / (4/3.84) with V = 2/3.84 each
        {3, 1.92, 1, 1, 1.92, 1, 3.84, true},
        // Opposite signs are as far from parallel as their difference says.
        {2, 4, 1, -2, 4, 1, 16 / 0.5, false},
    };
    for (const auto& c : cases) {
        LineEstimate one, two;
        one.slopeB = c.b1, one.sxx = c.sxx1, one.heterogeneityFactor = c.h1;
        two.slopeB = c.b2, two.sxx = c.sxx2, two.heterogeneityFactor = c.h2;
        const ParallelismTest test = TestParallelism(one, two);
        EXPECT_TRUE(CloseTo(test.chiSquare, c.chiSquare, 14)) << c.b2;
        EXPECT_EQ(test.criticalValue, 3.84);
        EXPECT_EQ(test.parallel, c.parallel) << c.b2;
        EXPECT_DOUBLE_EQ(TestParallelism(two, one).chiSquare, test.chiSquare);
    }
}

TEST(StrainComparison, TwoFallingLinesHaveARatioTest) {
    // Each falling strain against its mirror, which rises: the log lethal doses
    // change sign and their variances stay, so every ratio of the falling pair
    // is the reciprocal of the rising pair's, limits swapped.
    const ModelFit reference = FitOrFail(kFalling);
    const ModelFit field = FitOrFail(kFallingLater);
    ASSERT_LT(reference.SlopeB(), 0);
    ASSERT_LT(field.SlopeB(), 0);
    const StrainComparison falling = CompareFits(reference, field);
    const StrainComparison rising =
        CompareFits(FitOrFail(Mirror(kFalling)), FitOrFail(Mirror(kFallingLater)));
    const struct {
        const char* name;
        const LethalDoseRatio& falling;
        const LethalDoseRatio& rising;
    } levels[] = {{"RR10", falling.rr10, rising.rr10},
                  {"RR50", falling.rr50, rising.rr50},
                  {"RR90", falling.rr90, rising.rr90}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.name);
        ASSERT_EQ(level.rising.limits, RatioLimits::Available);
        EXPECT_EQ(level.falling.limits, RatioLimits::Available);
        EXPECT_TRUE(CloseTo(level.falling.ratio, 1 / level.rising.ratio, 11));
        EXPECT_TRUE(CloseTo(level.falling.lower, 1 / level.rising.upper, 11));
        EXPECT_TRUE(CloseTo(level.falling.upper, 1 / level.rising.lower, 11));
        EXPECT_EQ(level.falling.SignificantlyDifferent(), level.rising.SignificantlyDifferent());
    }
    EXPECT_TRUE(falling.rr50.SignificantlyDifferent());
    const std::string text = FormatStrainComparison(falling, "ref.txt", "field.txt");
    EXPECT_EQ(text.find("opposite sign"), std::string::npos) << text;
}

TEST(StrainComparison, AGAbove0Point5MakesTheLimitsUnreliable) {
    const ModelFit example = FitOrFail(kExample);
    const ModelFit poor = FitOrFail(kPoorlyDetermined);
    const ModelFit veryPoor = FitOrFail(kVeryPoorlyDetermined);
    ASSERT_GT(poor.line.gValue, 0.5);
    ASSERT_LT(veryPoor.line.gValue, 1);
    const std::string poorG = PlainNumberText(poor.line.gValue);
    const std::string veryPoorG = PlainNumberText(veryPoor.line.gValue);
    const struct {
        const char* name;
        const ModelFit& reference;
        const ModelFit& other;
        std::string note;
    } cases[] = {
        {"g below 0.5 in both", example, example, ""},
        {"g of the file", example, poor, "the limits are unreliable because g of field.txt is " + poorG},
        {"g of the reference", poor, example,
         "the limits are unreliable because g of ref.txt is " + poorG},
        {"g of both", veryPoor, poor,
         "the limits are unreliable because g of ref.txt is " + veryPoorG + " and g of field.txt is " +
             poorG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StrainComparison comparison = CompareFits(c.reference, c.other);
        // The limits are still given, with the warning on every ratio's line.
        EXPECT_EQ(comparison.rr90.limits, RatioLimits::Available);
        EXPECT_EQ(UnreliableLimitsNote(comparison.rr90, "ref.txt", "field.txt"), c.note);
        const std::string text = FormatStrainComparison(comparison, "ref.txt", "field.txt");
        for (const char* level : {"  RR50 = ", "  RR90 = "}) {
            const std::size_t start = text.find(level);
            ASSERT_NE(start, std::string::npos) << text;
            const std::string line = text.substr(start, text.find('\n', start) - start);
            if (c.note.empty()) {
                EXPECT_EQ(line.find("unreliable"), std::string::npos) << line;
            } else {
                EXPECT_NE(line.find("from the reference; " + c.note), std::string::npos) << line;
            }
        }
    }
    // With g of 1 or more there are no limits to call unreliable.
    const LethalDoseRatio none = CompareLethalDoses(poor.line, FitOrFail(kFlat).line, 5);
    EXPECT_EQ(none.limits, RatioLimits::GOfOneOrMore);
    EXPECT_EQ(UnreliableLimitsNote(none, "ref.txt", "flat.txt"), "");
}

TEST(StrainComparison, RatiosWithoutLimits) {
    const ModelFit example = FitOrFail(kExample);
    const ModelFit flat = FitOrFail(kFlat);
    const ModelFit falling = FitOrFail(kFalling);
    ASSERT_GE(flat.line.gValue, 1);
    ASSERT_LT(falling.SlopeB(), 0);

    const struct {
        const char* name;
        const ModelFit& reference;
        const ModelFit& other;
        RatioLimits limits;
        const char* note;
    } cases[] = {
        {"g of the file", example, flat, RatioLimits::GOfOneOrMore,
         "g is 1 or more for this file, the lethal dose is too poorly determined"},
        {"g of the reference", flat, example, RatioLimits::GOfOneOrMore,
         "g is 1 or more for the reference, the lethal dose is too poorly determined"},
        {"g of both", flat, flat, RatioLimits::GOfOneOrMore,
         "g is 1 or more for both files, the lethal dose is too poorly determined"},
        {"falling file", example, falling, RatioLimits::SlopesOfOppositeSignOrZero,
         "slopes of opposite sign or zero: no ratio test"},
        {"falling reference", falling, example, RatioLimits::SlopesOfOppositeSignOrZero,
         "slopes of opposite sign or zero: no ratio test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LethalDoseRatio ratio = CompareLethalDoses(c.reference.line, c.other.line, 5);
        EXPECT_EQ(ratio.limits, c.limits);
        // The ratio itself is still given.
        EXPECT_TRUE(CloseTo(
            ratio.ratio, FitLethalDoseAt(c.other, 50).dose / FitLethalDoseAt(c.reference, 50).dose, 13));
        EXPECT_TRUE(std::isnan(ratio.lower) && std::isnan(ratio.upper));
        EXPECT_FALSE(ratio.SignificantlyDifferent());
        EXPECT_EQ(RatioLimitsNote(ratio), c.note);
    }
}

TEST(StrainComparison, ReadableComparison) {
    const ModelFit example = FitOrFail(kExample);
    StrainComparison comparison = CompareFits(FitOrFail(kSmallReference), FitOrFail(kSmallField));
    std::string text = FormatStrainComparison(comparison, "ref.txt", "field.txt");
    EXPECT_NE(text.find("  Parallelism: chi-square = "), std::string::npos) << text;
    EXPECT_NE(text.find(" with 1 df (5% critical value 3.84): parallel\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("RR10"), std::string::npos) << text;
    EXPECT_NE(text.find("  RR50 = "), std::string::npos) << text;
    EXPECT_NE(text.find("): significantly different from the reference\n  RR90 = "), std::string::npos)
        << text;

    // Not parallel: the level matters, so RR10 comes too.
    comparison.parallelism.parallel = false;
    text = FormatStrainComparison(comparison, "ref.txt", "field.txt");
    EXPECT_NE(text.find("not parallel; the ratio depends on the mortality level\n  RR10 = "),
              std::string::npos)
        << text;

    text = FormatStrainComparison(CompareFits(example, FitOrFail(kFlat)), "ref.txt", "flat.txt");
    EXPECT_NE(
        text.find("(95% confidence limits Unavailable: g is 1 or more for this file, the lethal dose is "
                  "too poorly determined; no verdict)\n"),
        std::string::npos)
        << text;
    text = FormatStrainComparison(CompareFits(example, FitOrFail(kFalling)), "ref.txt", "falling.txt");
    EXPECT_NE(text.find("(slopes of opposite sign or zero: no ratio test)\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

// A ratio or a limit beyond the range of numbers (10^400, 10^-400) is
// unavailable, with why, never infinite or 0, and gives no verdict; a limit
// within the range is kept. Lines built by hand: the ratio's log is
// x(other) - x(reference), its variance the sum of h (1/snw + (x - xBar)^2 /
// sxx) / b^2 of the two.
TEST(StrainComparison, RatiosBeyondTheRangeOfNumbersHaveNoVerdict) {
    const auto line = [](double a, double xBar, double sxx) {
        LineEstimate estimate;
        estimate.interceptA = a;
        estimate.slopeB = 1;
        estimate.snw = 100;
        estimate.snwx = 100 * xBar;
        estimate.sxx = sxx;
        estimate.degreesOfFreedom = 3;
        estimate.tValue = 1.959964;
        estimate.gValue = GOfLine(estimate);
        return estimate;
    };
    const LineEstimate reference = line(5, 0, 100);  // x = 0 at the value 5
    const double spreadAt290 = 1.959964 * std::sqrt(0.01 + 0.01 + 290.0 * 290 / 100);
    const struct {
        const char* name;
        LineEstimate other;
        double logRatio;
        const char* ratioText;
        std::string limitsText;
        const char* note;
    } cases[] = {
        {"ratio of 10^400", line(5 - 400, 0, 100), 400, "Unavailable", "",
         "the ratio lies beyond the range of numbers (10 to the power 400)"},
        // Was 0, with limits 0 to 0, "significantly different".
        {"ratio of 10^-400", line(5 + 400, 0, 100), -400, "Unavailable", "",
         "the ratio lies beyond the range of numbers (10 to the power -400)"},
        {"upper limit beyond", line(5 - 290, 0, 100), 290, "1E+290",
         PlainNumberText(std::pow(10.0, 290 - spreadAt290)) + " to Unavailable",
         "the upper limit lies beyond the range of numbers"},
        {"both limits beyond", line(5, 600, 10), 0, "1", "Unavailable to Unavailable",
         "both limits lie beyond the range of numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LethalDoseRatio ratio = CompareLethalDoses(reference, c.other, 5);
        EXPECT_EQ(ratio.limits, RatioLimits::BeyondRange);
        EXPECT_DOUBLE_EQ(ratio.logRatio, c.logRatio);
        EXPECT_FALSE(ratio.HasVerdict());
        EXPECT_FALSE(ratio.SignificantlyDifferent());
        EXPECT_EQ(RatioLimitsNote(ratio), c.note);
        const std::string limits =
            c.limitsText.empty() ? "" : "95% confidence limits " + c.limitsText + ": ";
        EXPECT_EQ(RatioLine("RR50", ratio, "ref", "file"),
                  std::string("  RR50 = ") + c.ratioText + "  (" + limits + c.note + "; no verdict)\n");
        std::vector<std::string> fields;
        AddRatioFields(fields, ratio);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[3], "");  // no verdict
        if (std::string(c.ratioText) == "Unavailable") {
            EXPECT_EQ(fields[0], "");
        }
    }
}
