#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/probit_functions.h"
#include "core/response_model.h"
#include "output/status_text.h"
#include "presentation/main_window_session.h"
#include "tests/likelihood_check.h"
#include "tests/session_compare.h"
#include "tests/test_support.h"

namespace {

namespace check = likelihood_check;

const std::vector<DoseRow>& kExample = kExampleRows;

// Mortality scattered around the line: chi-square far above 7.81 for 3 df.
const std::vector<DoseRow> kHeterogeneous = {{0, 50, 0},  {1, 50, 5},  {2, 50, 30},
                                             {4, 50, 12}, {8, 50, 45}, {16, 50, 38}};

// Three doses whose mortality barely rises: g far above 1.
const std::vector<DoseRow> kFlat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

// The main window's session after a completed Run of these typed rows.
MainWindowSession SessionOfRun(const std::vector<DoseRow>& rows) {
    MainWindowSession session;
    const FitStatus status = session.Run(DatasetOfRows(rows));
    EXPECT_TRUE(status.Ok()) << RunStopCaption(status);
    return session;
}

}  // namespace

TEST(CriticalValues, TablesReachEighteenDegreesOfFreedom) {
    EXPECT_EQ(ChiSquareCriticalValue(3), 7.81);
    EXPECT_EQ(TCriticalValue(1), 12.71);
    EXPECT_EQ(TCriticalValue(12), 2.18);
    // Extended to the 18 degrees of freedom of a file with 20 treatments.
    EXPECT_EQ(ChiSquareCriticalValue(13), 22.36);
    EXPECT_EQ(ChiSquareCriticalValue(18), 28.87);
    EXPECT_EQ(TCriticalValue(13), 2.16);
    EXPECT_EQ(TCriticalValue(kLastTabledDf), 2.1);
    EXPECT_EQ(TCriticalValue(19), 0);
    EXPECT_EQ(ChiSquareCriticalValue(0), 0);
    EXPECT_EQ(kNormalFivePercentPoint, 1.959964);
}

TEST(LethalDoseTable, LevelsWithTheirFourDecimalProbits) {
    EXPECT_EQ(kLethalDoseLevelsListed, 15);
    EXPECT_EQ(kLethalDoseTable[LethalDoseTableRowOf(50)].probit, 5);
    EXPECT_EQ(kLethalDoseTable[LethalDoseTableRowOf(10)].probit, 3.7184);
    EXPECT_EQ(kLethalDoseTable.back().probit, 8.9994);
    EXPECT_EQ(kLethalDoseTable.back().percent, 99.996825);
    EXPECT_EQ(LethalDoseTableRowOf(33.3), -1);
    // Each probit is the exact one of its level to four decimals.
    for (const TabledLevel& level : kLethalDoseTable) {
        EXPECT_NEAR(level.probit, ExactProbit(level.percent / 100), 0.5e-4) << level.percent;
    }
}

TEST(MainWindowSession, StartsWithoutARun) {
    const MainWindowSession session;
    EXPECT_FALSE(session.FileDataLoaded());
    EXPECT_FALSE(session.DataFile());
    EXPECT_FALSE(session.LastRun());
    // What the windows are given before the first Run: a fit of no data, no line.
    EXPECT_FALSE(session.RunFit().Fitted());
    EXPECT_FALSE(FiducialLimitsAvailable(session.RunFit()));
    EXPECT_TRUE(session.RunFit().rows.empty());
    EXPECT_EQ(session.RunDataset(), Dataset{});
}

namespace {

// The row of the lethal-dose table at a level of it.
LethalDoseRow TableRow(const ModelFit& fit, double percent) {
    return LethalDoseTableRow(fit, LethalDoseTableRowOf(percent));
}

}  // namespace

TEST(ProbitFit, TheBuiltInExample) {
    const ModelFit fit = FitModel(DatasetOfRows(kExample));
    ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
    const ExampleResults& expected = kExampleResults;
    EXPECT_EQ(fit.passes, expected.passes);

    EXPECT_EQ(fit.naturalMortality, 0);
    EXPECT_EQ(static_cast<int>(fit.rows.size()), expected.usedDoseCount);
    EXPECT_EQ(fit.line.degreesOfFreedom, 3);
    // The values the program has written for the example, to their last
    // printed digit; TheExampleAgreesWithAFullMaximumLikelihoodFit checks them.
    const struct {
        const char* name;
        double value;
        const char* text;
    } results[] = {
        {"a", fit.InterceptA(), expected.interceptA},
        {"b", fit.SlopeB(), expected.slopeB},
        {"standard error of b", fit.slopeStdError, expected.slopeStdError},
        {"chi-square", fit.chiSquare, expected.chiSquare},
        {"g", fit.line.gValue, expected.gValue},
        {"log LD50", fit.logLD50, expected.logLD50},
        {"LD10", TableRow(fit, 10).dose, expected.ld10},
        {"LD50", TableRow(fit, 50).dose, expected.ld50},
        {"LD50 lower", TableRow(fit, 50).doseLower, expected.ld50Lower},
        {"LD50 upper", TableRow(fit, 50).doseUpper, expected.ld50Upper},
        {"LD90", TableRow(fit, 90).dose, expected.ld90},
        {"LD90 lower", TableRow(fit, 90).doseLower, expected.ld90Lower},
        {"LD90 upper", TableRow(fit, 90).doseUpper, expected.ld90Upper},
    };
    for (const auto& r : results) EXPECT_EQ(PlainNumberText(r.value), r.text) << r.name;
    EXPECT_EQ(fit.line.heterogeneityFactor, 1);
    EXPECT_EQ(fit.line.tValue, 1.959964);
    EXPECT_EQ(TableRow(fit, 50).logDose, fit.logLD50);

    // The previous line is the one the last pass started from, not the start.
    EXPECT_NE(fit.previousSlopeB, fit.SlopeB());
    for (std::size_t i = 0; i < fit.rows.size(); ++i) {
        const DoseLimits limits = UsedDoseLimits(fit, i);
        EXPECT_DOUBLE_EQ(limits.testedDose, fit.rows[i].row.dose);
        EXPECT_LT(limits.lower, limits.expected);
        EXPECT_LT(limits.doseLower, limits.testedDose);
        EXPECT_GT(limits.doseUpper, limits.testedDose);
    }
    EXPECT_LT(fit.line.gValue, 1);
}

// The example is the rotenone bioassay on the chrysanthemum aphid of the
// classic probit texts. Their printed results are not quoted here, because
// no digit of them could be checked against the printed page. The Run is
// checked instead against an independent evaluation: the log-likelihood of
// the probit line written out from its definition and maximised by a
// simplex search, its covariance from second differences of that
// likelihood, and Pearson's chi-square about that line (tests/likelihood_check.h).
// The Run stops once the slope changes by 0.5 % or less, two passes here,
// and its line then lies this close to the maximum:
TEST(ProbitFit, TheExampleAgreesWithAFullMaximumLikelihoodFit) {
    const ModelFit run = FitOrFail(kExample);
    const check::Dataset data = check::DatasetOfFit(run);
    const check::Line line = check::MaximumLikelihoodLine(data, check::Tolerance::Normal);

    // The line and the lethal doses, to five significant digits (they agree
    // to about six).
    EXPECT_TRUE(CloseTo(run.InterceptA(), line.a, 5));
    EXPECT_TRUE(CloseTo(run.SlopeB(), line.b, 5));
    const auto doseAt = [&](double probit) { return std::pow(10.0, (probit - line.a) / line.b); };
    for (double percent : {10.0, 50.0, 90.0, 99.996825}) {
        const LethalDoseRow row = TableRow(run, percent);
        EXPECT_TRUE(CloseTo(row.dose, doseAt(row.probit), 5)) << percent;
    }
    // Each used dose's expected probit lies on that line.
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        EXPECT_NEAR(UsedDoseLimits(run, i).expected, line.a + line.b * std::log10(run.rows[i].row.dose),
                    1e-4)
            << i;
    }
    // The heterogeneity chi-square is Pearson's about the line, to three digits.
    const double pearson = check::PearsonChiSquare(data, check::Tolerance::Normal, line);
    EXPECT_TRUE(CloseTo(run.chiSquare, pearson, 3));
    // The variance of b (1 / Sxx, from the expected information of the last
    // pass) and so g come within 2 % of the observed information's.
    const check::Covariance covariance = check::ObservedCovariance(data, check::Tolerance::Normal, line);
    EXPECT_NEAR(run.slopeVariance, covariance.bb, 0.02 * covariance.bb);
    const double g = 1.959964 * 1.959964 * covariance.bb / (line.b * line.b);
    EXPECT_NEAR(run.line.gValue, g, 0.02 * g);
}

// The last pass, by the probit method's definitions: at the line the pass
// started from, Y = a' + b' x, P = F(Y - 5) and Z its density, each row's
// working probit is Y + (p - P) / Z and its weight n Z^2 / (Q P) (no
// natural deaths here); the weighted least-squares line of the working
// probits on log dose is the fitted line.
TEST(ProbitFit, TheLastPassRegressesTheWorkingProbits) {
    const ModelFit fit = FitOrFail(kHeterogeneous);
    double w = 0, wx = 0, wy = 0, wxx = 0, wxy = 0;
    for (const UsedRow& used : fit.rows) {
        const double x = used.logDose;
        const double expected = fit.previousInterceptA + fit.previousSlopeB * x;
        const double d = expected - 5;
        const double z = 0.3989423 * std::exp(-d * d / 2);
        const double p = NormalProbability(d);
        EXPECT_TRUE(CloseTo(used.workingValue, expected + (used.correctedMortality - p) / z, 12));
        EXPECT_TRUE(CloseTo(used.weight, used.row.sampleSize * z * z / ((1 - p) * p), 12));
        w += used.weight;
        wx += used.weight * x;
        wy += used.weight * used.workingValue;
        wxx += used.weight * x * x;
        wxy += used.weight * x * used.workingValue;
    }
    EXPECT_EQ(w, fit.sums.snw);
    const double b = (wxy - wx * wy / w) / (wxx - wx * wx / w);
    EXPECT_TRUE(CloseTo(fit.SlopeB(), b, 12));
    EXPECT_TRUE(CloseTo(fit.InterceptA(), wy / w - b * wx / w, 12));
}

TEST(ProbitFit, SelectionKeepsTheRowsStrictlyBetweenNoneAndAllInOrder) {
    // Control mortality 0.1: dose 1 equals it (corrected 0), dose 3 lost every
    // insect (corrected exactly 1), dose 5 lies just below 1 and stays.
    const std::vector<DoseRow> rows = {{0, 50, 5},  {1, 50, 5},  {2, 50, 15}, {3, 40, 40},
                                       {4, 50, 30}, {5, 50, 49}, {6, 60, 20}};
    const ModelFit fit = FitOrFail(rows);

    EXPECT_EQ(fit.naturalMortality, 0.1);
    EXPECT_EQ(fit.control.deadCount, 5);
    ASSERT_EQ(fit.rows.size(), 4u);
    EXPECT_EQ(fit.dosesUsed, 4);
    const DoseRow kept[] = {{2, 50, 15}, {4, 50, 30}, {5, 50, 49}, {6, 60, 20}};
    // Abbott's correction by hand: (0.3 - 0.1) / 0.9 = 2/9, 0.5 / 0.9 = 5/9,
    // 0.88 / 0.9 = 44/45, (1/3 - 0.1) / 0.9 = 7/27.
    const double corrected[] = {2.0 / 9, 5.0 / 9, 44.0 / 45, 7.0 / 27};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fit.rows[i].row, kept[i]) << i;
        EXPECT_TRUE(CloseTo(fit.rows[i].correctedMortality, corrected[i], 14)) << i;
        EXPECT_EQ(fit.rows[i].empiricalValue, EmpiricalProbit(fit.rows[i].correctedMortality)) << i;
    }
}

TEST(ProbitFit, FewerThanThreeUsableRowsStopAndChangeNothing) {
    // Two usable rows: the others lie at or below the control mortality.
    const std::vector<DoseRow> rows = {{0, 50, 10}, {1, 50, 5}, {2, 50, 30}, {3, 50, 10}, {4, 50, 40}};
    const ModelFit fit = FitModel(DatasetOfRows(rows));
    EXPECT_EQ(fit.status.stop, FitStop::RunStopped);
    EXPECT_EQ(fit.status.runStop, FitStop::TooFewDoses);

    // The main window's session keeps the last completed Run, with the words it shows.
    MainWindowSession session = SessionOfRun(kExample);
    const MainWindowSession before = session;
    const FitStatus result = session.Run(DatasetOfRows(rows));
    EXPECT_EQ(result.stop, FitStop::TooFewDoses);
    EXPECT_EQ(RunStopCaption(result), " Degree of freedom = 0, stop!");
    EXPECT_TRUE(SameSession(session, before));

    // Three usable rows give one degree of freedom.
    const std::vector<DoseRow> three = {{0, 50, 0}, {1, 50, 10}, {2, 50, 25}, {4, 50, 40}};
    EXPECT_EQ(FitOrFail(three).line.degreesOfFreedom, 1);
}

TEST(ProbitFit, AFallingLineIteratesLikeARisingOne) {
    // Mortality falls with dose; control mortality 0.05. The passes and the final
    // line were checked against an independent evaluation of the same formulas.
    const std::vector<DoseRow> rows = {{0, 40, 2},  {0.5, 40, 39}, {1, 40, 34},
                                       {2, 40, 15}, {4, 40, 4},    {8, 40, 3}};
    const ModelFit fit = FitOrFail(rows);
    EXPECT_EQ(fit.passes, 3);
    EXPECT_TRUE(CloseTo(fit.SlopeB(), -4.122776987386862, 12));
    EXPECT_TRUE(CloseTo(fit.InterceptA(), 5.885860608225205, 12));
}

namespace {

// The fiducial limits of the log dose that gives probit P, found without the
// closed form: the log doses x where the line's probit a + b x lies exactly
// t standard errors from P, h (1/Snw + (x - x-bar)^2 / Sxx) being its
// variance, are the two roots of a quadratic in x.
struct LogLimits {
    double lower;
    double upper;
};

LogLimits RootsOfTheFiducialQuadratic(const ModelFit& fit, double probit) {
    const LineEstimate& l = fit.line;
    const double a = l.interceptA, b = l.slopeB, h = l.heterogeneityFactor, t = l.tValue;
    const double xBar = l.snwx / l.snw;
    const double tth = t * t * h;
    const double quadratic = b * b - tth / l.sxx;
    const double linear = 2 * b * (a - probit) + 2 * tth * xBar / l.sxx;
    const double constant = (a - probit) * (a - probit) - tth * (1 / l.snw + xBar * xBar / l.sxx);
    const double root = std::sqrt(linear * linear - 4 * quadratic * constant);
    const double one = (-linear - root) / (2 * quadratic);
    const double other = (-linear + root) / (2 * quadratic);
    return {std::min(one, other), std::max(one, other)};
}

}  // namespace

TEST(ProbitFit, FiducialLimitsOfAFallingLineLieInOrder) {
    // Mortality falls with dose. Its mirror, the doses turned into their
    // reciprocals (x into -x) with the same counts, rises with the same line
    // turned round, so each limit of the one is the other's opposite limit.
    const std::vector<DoseRow> falling = {{0, 50, 2},  {0.5, 50, 44}, {1, 50, 37},
                                          {2, 50, 24}, {4, 50, 11},   {8, 50, 6}};
    std::vector<DoseRow> mirror = falling;
    for (std::size_t i = 1; i < mirror.size(); ++i) mirror[i].dose = 1 / falling[i].dose;
    const ModelFit down = FitOrFail(falling);
    const ModelFit up = FitOrFail(mirror);
    ASSERT_LT(down.SlopeB(), 0);
    ASSERT_LT(down.line.gValue, 1);
    ASSERT_TRUE(CloseTo(up.SlopeB(), -down.SlopeB(), 12));

    for (int u = 0; u < static_cast<int>(kLethalDoseTable.size()); ++u) {
        SCOPED_TRACE("lethal-dose row " + std::to_string(u));
        const LethalDoseRow row = LethalDoseTableRow(down, u);
        const LethalDoseRow mirrored = LethalDoseTableRow(up, u);
        const LogLimits roots = RootsOfTheFiducialQuadratic(down, row.probit);
        EXPECT_LT(row.logLower, row.logUpper);
        EXPECT_LT(row.doseLower, row.doseUpper);
        EXPECT_TRUE(CloseTo(row.doseLower, std::pow(10.0, roots.lower), 9));
        EXPECT_TRUE(CloseTo(row.doseUpper, std::pow(10.0, roots.upper), 9));
        EXPECT_TRUE(CloseTo(row.doseLower, 1 / mirrored.doseUpper, 11));
        EXPECT_TRUE(CloseTo(row.doseUpper, 1 / mirrored.doseLower, 11));
        // The variance is read back from the upper limit, the mirror's lower one.
        const double upperSpread = (mirrored.logDose - mirrored.logLower) / 1.959964;
        EXPECT_TRUE(CloseTo(row.logVariance, upperSpread * upperSpread, 9));
    }
    for (std::size_t i = 0; i < down.rows.size(); ++i) {
        SCOPED_TRACE("tested dose " + std::to_string(i));
        const DoseLimits limits = UsedDoseLimits(down, i);
        const LogLimits roots = RootsOfTheFiducialQuadratic(down, limits.expected);
        EXPECT_TRUE(CloseTo(limits.doseLower, std::pow(10.0, roots.lower), 9));
        EXPECT_TRUE(CloseTo(limits.doseUpper, std::pow(10.0, roots.upper), 9));
        EXPECT_LT(limits.doseLower, limits.testedDose);
        EXPECT_GT(limits.doseUpper, limits.testedDose);
    }
}

// Heterogeneous data widen every variance by h = chi-square / df and use t
// of df (3.18 for 3) in place of 1.959964. Checked against the independent
// evaluation: Pearson's chi-square about the maximum-likelihood line, and
// variances from the observed information, each widened by h.
TEST(ProbitFit, HeterogeneousDataWidenTheLimits) {
    const ModelFit fit = FitOrFail(kHeterogeneous);
    ASSERT_EQ(fit.line.degreesOfFreedom, 3);
    ASSERT_GT(fit.chiSquare, 7.81);
    EXPECT_EQ(fit.line.tValue, 3.18);

    const check::Dataset data = check::DatasetOfFit(fit);
    const check::Line line = check::MaximumLikelihoodLine(data, check::Tolerance::Normal);
    const double h = check::PearsonChiSquare(data, check::Tolerance::Normal, line) / 3;
    EXPECT_TRUE(CloseTo(fit.line.heterogeneityFactor, h, 2));  // about 15, not 1
    const check::Covariance covariance = check::ObservedCovariance(data, check::Tolerance::Normal, line);
    const double x = fit.rows[1].logDose;
    const double variance = h * (covariance.aa + 2 * x * covariance.ab + x * x * covariance.bb);
    EXPECT_NEAR(UsedDoseLimits(fit, 1).variance, variance, 0.03 * variance);
    const double g = h * 3.18 * 3.18 * covariance.bb / (line.b * line.b);
    EXPECT_NEAR(fit.line.gValue, g, 0.03 * g);  // about 3: no fiducial limits
}

TEST(ProbitFit, MoreThan12DegreesOfFreedomUseTheExtendedTables) {
    // 16 treated doses scattered enough to be heterogeneous: df 14.
    std::vector<DoseRow> rows = {{0, 40, 0}};
    const int dead[] = {2, 9, 3, 12, 8, 20, 11, 25, 18, 30, 22, 35, 28, 38, 33, 39};
    for (int i = 0; i < 16; ++i) rows.push_back({std::pow(1.3, i + 1), 40, double(dead[i])});
    const ModelFit fit = FitOrFail(rows);
    ASSERT_EQ(fit.line.degreesOfFreedom, 14);
    ASSERT_GT(fit.chiSquare, 23.68);
    EXPECT_EQ(fit.line.tValue, 2.14);
    EXPECT_LT(fit.line.gValue, 1);
    EXPECT_LT(TableRow(fit, 50).doseLower, TableRow(fit, 50).dose);
}

// A dataset holds any number of rows: the grid's 10 and a data file's 20 are
// the window's and the reader's limits. 60 doses of 10000 insects from the
// line y = 5 + 2 (x - 1), mortality rounded to whole insects, give that line
// back to within the rounding's share of the slope.
TEST(ProbitFit, ADatasetOfAnyNumberOfRows) {
    std::vector<DoseRow> rows = {{0, 10000, 0}};
    for (int i = 0; i < 60; ++i) {
        const double x = 0.2 + 1.6 * i / 59;
        const double p = 0.5 * std::erfc(-(2 * (x - 1)) / std::sqrt(2.0));
        rows.push_back({std::pow(10.0, x), 10000, std::round(10000 * p)});
    }
    const ModelFit fit = FitOrFail(rows);
    EXPECT_EQ(fit.rows.size(), 60u);
    EXPECT_EQ(fit.line.degreesOfFreedom, 58);
    EXPECT_NEAR(fit.SlopeB(), 2, 0.01);
    EXPECT_NEAR(fit.logLD50, 1, 1e-3);
    EXPECT_EQ(fit.line.tValue, 1.959964);  // homogeneous: the rounding scatters little
    EXPECT_LT(TableRow(fit, 50).doseLower, 10);
    EXPECT_GT(TableRow(fit, 50).doseUpper, 10);
    // The main window's Run takes them all.
    const MainWindowSession session = SessionOfRun(rows);
    EXPECT_EQ(session.RunFit().rows.size(), 60u);
    EXPECT_EQ(UsedDoseLimits(session.RunFit(), 59).expected, UsedDoseLimits(fit, 59).expected);
}

TEST(ProbitFit, GOfOneOrMoreLeavesNoStaleLimits) {
    MainWindowSession session = SessionOfRun(kExample);
    ASSERT_TRUE(FiducialLimitsAvailable(session.RunFit()));

    const FitStatus result = session.Run(DatasetOfRows(kFlat));
    ASSERT_TRUE(result.Ok()) << RunStopCaption(result);
    const ModelFit& run = session.RunFit();
    ASSERT_GE(run.line.gValue, 1);
    EXPECT_FALSE(FiducialLimitsAvailable(run));
    for (int u = 0; u < static_cast<int>(kLethalDoseTable.size()); ++u) {
        const LethalDoseRow row = LethalDoseTableRow(run, u);
        // Log dose, dose and probit limits need no g: they belong to this
        // Run, whose line gives each row's probit at its log dose.
        EXPECT_NEAR(run.InterceptA() + run.SlopeB() * row.logDose, row.probit, 1e-12) << u;
        EXPECT_TRUE(CloseTo(std::log10(row.dose), row.logDose, 14)) << u;
        EXPECT_TRUE(std::isfinite(row.probitVariance)) << u;
        // The fiducial limits cannot exist: unavailable, not the example's numbers.
        EXPECT_TRUE(IsUnavailable(row.logLower)) << u;
        EXPECT_TRUE(IsUnavailable(row.logUpper)) << u;
        EXPECT_TRUE(IsUnavailable(row.logVariance)) << u;
        EXPECT_TRUE(IsUnavailable(row.doseLower)) << u;
        EXPECT_TRUE(IsUnavailable(row.doseUpper)) << u;
    }
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const DoseLimits limits = UsedDoseLimits(run, i);
        EXPECT_DOUBLE_EQ(limits.testedDose, run.rows[i].row.dose);
        EXPECT_TRUE(IsUnavailable(limits.doseLower));
        EXPECT_TRUE(IsUnavailable(limits.doseUpper));
    }

    // A later Run with g below 1 brings the limits back.
    ASSERT_TRUE(session.Run(DatasetOfRows(kExample)).Ok());
    EXPECT_TRUE(std::isfinite(TableRow(session.RunFit(), 10).doseLower));
}

TEST(ProbitFit, AVeryFlatLineCompletesWithUnavailableDosesBeyondNumbers) {
    // b about 0.01: LD99.9 would be 10^311 and the probit-9 dose 10^402.
    const std::vector<DoseRow> rows = {
        {0, 100, 0}, {1, 100, 49}, {10, 100, 49}, {100, 100, 50}, {1000, 100, 50}};
    const ModelFit fit = FitOrFail(rows);
    EXPECT_TRUE(CloseTo(fit.SlopeB(), 0.0100273356, 9));
    EXPECT_TRUE(CloseTo(fit.line.gValue, 120.04164, 6));
    EXPECT_TRUE(CloseTo(TableRow(fit, 50).dose, 562.32113, 7));
    for (int u = 0; u < static_cast<int>(kLethalDoseTable.size()); ++u) {
        const LethalDoseRow row = LethalDoseTableRow(fit, u);
        EXPECT_TRUE(std::isfinite(row.logDose)) << u;
        EXPECT_EQ(IsUnavailable(row.dose), row.percent >= 99.9) << u;
    }
    EXPECT_TRUE(CloseTo(TableRow(fit, 1).dose, 5.67752e-230, 5));  // small, but a number

    // LD50 itself beyond the range of numbers stops the Run and changes nothing.
    const std::vector<DoseRow> beyond = {
        {0, 1000, 0}, {1, 1000, 100}, {10, 1000, 100}, {100, 1000, 101}, {1000, 1000, 101}};
    const ModelFit none = FitModel(DatasetOfRows(beyond));
    EXPECT_EQ(none.status.runStop, FitStop::LethalDose50BeyondRange);
    MainWindowSession session = SessionOfRun(rows);
    const MainWindowSession before = session;
    const FitStatus result = session.Run(DatasetOfRows(beyond));
    EXPECT_EQ(result.stop, FitStop::LethalDose50BeyondRange);
    EXPECT_EQ(RunStopCaption(result).rfind("These data give an LD50 of 10 to the power 564.57", 0), 0u)
        << RunStopCaption(result);
    EXPECT_TRUE(SameSession(session, before));
}

// The probit limits of a lethal-dose row lie t standard errors either side
// of its probit, except that a lower limit below 1 is written 0 and an upper
// one above 10 is written 9.9999. The standard error is checked against the
// observed information about the maximum-likelihood line, widened by h.
TEST(ProbitFit, ProbitLimitsAreClampedToTheScale) {
    const ModelFit fit = FitOrFail(kHeterogeneous);
    const check::Dataset data = check::DatasetOfFit(fit);
    const check::Line line = check::MaximumLikelihoodLine(data, check::Tolerance::Normal);
    const check::Covariance covariance = check::ObservedCovariance(data, check::Tolerance::Normal, line);
    const double h = check::PearsonChiSquare(data, check::Tolerance::Normal, line) / 3;
    for (int u = 0; u < static_cast<int>(kLethalDoseTable.size()); ++u) {
        SCOPED_TRACE("lethal-dose row " + std::to_string(u));
        const LethalDoseRow row = LethalDoseTableRow(fit, u);
        const double probit = row.probit;
        const double lower = row.probitLower;
        const double upper = row.probitUpper;
        const double x = row.logDose;
        const double spread =
            3.18 * std::sqrt(h * (covariance.aa + 2 * x * covariance.ab + x * x * covariance.bb));
        EXPECT_NEAR(upper == 9.9999 ? probit - lower : upper - probit, spread, 0.02 * spread);
        ASSERT_FALSE(lower == 0 && upper == 9.9999);  // these data clamp one side at most
        if (lower == 0) {
            EXPECT_LT(2 * probit - upper, 1);  // the lower limit it stands for
        } else if (upper == 9.9999) {
            EXPECT_GT(2 * probit - lower, 10);
        } else {
            EXPECT_GE(lower, 1);
            EXPECT_LE(upper, 10);
            EXPECT_NEAR(lower + upper, 2 * probit, 1e-12);
        }
    }
    // The heterogeneous data reach below probit 1 at LD1 and above 10 at probit 9.
    EXPECT_EQ(TableRow(fit, 1).probitLower, 0);
    EXPECT_EQ(TableRow(fit, 99.996825).probitUpper, 9.9999);
}

TEST(ProbitFit, BadDataAreRefusedBeforeTheFit) {
    const struct {
        std::vector<DoseRow> rows;
        const char* message;
    } cases[] = {
        {{{0, 0, 0}, {1, 50, 5}, {2, 50, 20}, {4, 50, 40}},
         "Row 0 (control): sample size n (0) must be above 0."},
        {{{0, 50, 0}, {1, 50, 5}, {2, -5, 0}, {4, 50, 40}},
         "Row 2: sample size n (-5) must be above 0."},
        {{{0, 50, 0}, {0, 50, 5}, {2, 50, 20}, {4, 50, 40}},
         "Row 1: dose (0) must be above 0 in a treated row."},
        {{{0, 50, 0}, {1, 50, 5}, {-2, 50, 20}, {4, 50, 40}},
         "Row 2: dose (-2) must be above 0 in a treated row."},
        {{{0, 50, 0}, {1, 50, -1}, {2, 50, 20}, {4, 50, 40}},
         "Row 1: number dead r (-1) cannot be negative."},
        {{{0, 50, 0}, {1, 50, 5}, {2, 50, 20}, {4, 50, 52}}, "Row 3: more dead (52) than tested (50)."},
        {{{0, 49, 49}, {1, 50, 5}, {2, 50, 20}, {4, 50, 40}},
         "Row 0 (control): every control insect is dead (49 of 49), so the control mortality "
         "of 1 leaves nothing to correct."},
    };
    MainWindowSession session = SessionOfRun(kExample);
    const MainWindowSession before = session;
    for (const auto& c : cases) {
        const FitStatus result = session.Run(DatasetOfRows(c.rows));
        EXPECT_EQ(result.stop, FitStop::BadRow);
        EXPECT_EQ(RunStopCaption(result), c.message);
        EXPECT_TRUE(SameSession(session, before)) << c.message;
    }
}

TEST(ProbitFit, NoLineMeansNoResults) {
    MainWindowSession session = SessionOfRun(kExample);
    const MainWindowSession before = session;

    const std::vector<DoseRow> equalDoses = {{0, 50, 0}, {3, 50, 5}, {3, 50, 20}, {3, 50, 40}};
    FitStatus result = session.Run(DatasetOfRows(equalDoses));
    EXPECT_EQ(result.stop, FitStop::AllDosesEqual);
    EXPECT_EQ(RunStopCaption(result), "All usable doses are equal: no line can be fitted.");
    EXPECT_TRUE(SameSession(session, before));

    // Doses symmetric about 1 with the same mortality at both ends: the
    // weighted slope comes out exactly 0.
    const std::vector<DoseRow> level = {{0, 50, 0}, {0.5, 50, 15}, {1, 50, 25}, {2, 50, 15}};
    result = session.Run(DatasetOfRows(level));
    EXPECT_EQ(result.stop, FitStop::ZeroSlope);
    EXPECT_EQ(RunStopCaption(result),
              "The fitted slope is exactly 0: mortality does not change with dose, so no probit line "
              "can be fitted.");
    EXPECT_TRUE(SameSession(session, before));

    // Equal doses among dropped rows do not matter: only the usable rows count.
    const std::vector<DoseRow> droppedEqual = {
        {0, 50, 0}, {3, 50, 0}, {3, 50, 20}, {5, 50, 30}, {8, 50, 44}};
    EXPECT_TRUE(session.Run(DatasetOfRows(droppedEqual)).Ok());
}

TEST(ProbitFit, TheIterationLimitStopsTheRunAndChangesNothing) {
    // The weighted slope of these data swings back and forth without settling.
    const std::vector<DoseRow> rows = {{0, 50, 0}, {50, 50, 49}, {1, 50, 17}, {2, 50, 49}};
    MainWindowSession session = SessionOfRun(kExample);
    const MainWindowSession before = session;
    const FitStatus result = session.Run(DatasetOfRows(rows));
    EXPECT_EQ(result.stop, FitStop::IterationLimit);
    EXPECT_EQ(RunStopCaption(result), " NO. OF ITERATION >10, STOP!");
    EXPECT_TRUE(SameSession(session, before));
}

TEST(ProbitFit, RepeatedRunsOfFileDataGiveTheSameResult) {
    // A file whose second treated row is dropped (corrected mortality 0).
    const std::vector<DoseRow> rows = {{0, 50, 5},  {1, 50, 8},  {1.5, 50, 5},
                                       {2, 50, 20}, {4, 50, 35}, {8, 50, 46}};
    MainWindowSession session;
    session.TakeDataFile(DatasetOfRows(rows, "trial", "/data/trial.txt"));
    ASSERT_TRUE(session.Run(*session.DataFile()).Ok());
    const MainWindowSession first = session;
    ASSERT_EQ(first.RunFit().rows.size(), 4u);
    ASSERT_TRUE(session.Run(*session.DataFile()).Ok());
    EXPECT_TRUE(SameSession(session, first));
    EXPECT_EQ(session.RunFit().rows.size(), 4u);
    EXPECT_EQ(session.RunFit().SlopeB(), first.RunFit().SlopeB());
    EXPECT_EQ(RowsOf(*session.DataFile()), rows);
}
