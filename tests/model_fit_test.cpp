#include "core/model_fit.h"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "core/lethal_levels.h"
#include "core/strain_comparison.h"
#include "output/status_text.h"
#include "tests/model_fit_check.h"
#include "tests/test_support.h"

namespace {

namespace check = model_check;

// No control mortality.
const std::vector<DoseRow>& kExample = kExampleRows;
// Control mortality 2 of 50.
const std::vector<DoseRow> kResistant = {{0, 50, 2},   {10, 50, 6},  {15, 49, 14}, {22, 50, 23},
                                         {33, 48, 34}, {50, 50, 43}, {75, 50, 48}};
// A lowest dose below the control's mortality (corrected 0 %) and a highest
// dose that kills all (100 %): the classic fits drop both, every
// maximum-likelihood fit keeps them.
const std::vector<DoseRow> kZeroAndHundred = {{0, 50, 4},  {1, 50, 1},   {2, 50, 8},  {4, 50, 17},
                                              {8, 50, 31}, {16, 50, 44}, {32, 50, 50}};
// Bliss's beetles killed by carbon disulphide (Bliss 1935): eight doses, at
// log10 doses 1.6907 to 1.8839, no control deaths; 60 of 60 died at the
// highest dose.
const std::vector<DoseRow> kBlissBeetles = [] {
    const double logDoses[] = {1.6907, 1.7242, 1.7552, 1.7842, 1.8113, 1.8369, 1.8610, 1.8839};
    const double tested[] = {59, 60, 62, 56, 63, 59, 62, 60};
    const double dead[] = {6, 13, 18, 28, 52, 53, 61, 60};
    std::vector<DoseRow> rows = {{0, 60, 0}};
    for (int i = 0; i < 8; ++i) rows.push_back({std::pow(10.0, logDoses[i]), tested[i], dead[i]});
    return rows;
}();
// Only two doses between 0 % and 100 % corrected mortality, so Run (the
// classic fit) stops ("Degree of freedom = 0, stop!"); the likelihood has its
// maximum all the same.
const std::vector<DoseRow> kRunStops = {{0, 50, 10}, {1, 50, 9},   {2, 50, 10}, {4, 50, 10},
                                        {8, 50, 25}, {16, 50, 45}, {32, 50, 50}};
// A row of fewer than one insect (counts may be fractions, as after pooling
// replicates by weight), which the start of the fit once moved past 100 %.
const std::vector<DoseRow> kLessThanOneInsect = {{0, 0.5, 0}, {1, 0.5, 0}, {2, 50, 12},
                                                 {4, 50, 24}, {8, 50, 39}, {16, 50, 47}};
// Scattered far beyond the binomial: chi-square about 26 with 4 df.
const std::vector<DoseRow> kHeterogeneous = {{0, 50, 0},  {1, 50, 5},   {2, 50, 21}, {4, 50, 13},
                                             {8, 50, 38}, {16, 50, 33}, {32, 50, 49}};
// Twenty doses, control 3 of 60 (examples/twenty-doses.txt).
const std::vector<DoseRow> kTwentyDoses = {
    {0, 60, 3},       {0.61, 60, 4},     {0.7442, 60, 4},   {0.9079, 60, 5},   {1.1077, 60, 4},
    {1.3514, 60, 8},  {1.6487, 60, 10},  {2.0114, 60, 11},  {2.4539, 60, 19},  {2.9937, 60, 21},
    {3.6523, 60, 30}, {4.4558, 60, 34},  {5.4361, 60, 40},  {6.6321, 60, 47},  {8.0911, 60, 53},
    {9.8711, 60, 52}, {12.0428, 60, 55}, {14.6922, 60, 59}, {17.9245, 60, 59}, {21.8679, 60, 59},
    {26.6788, 60, 59}};

// Each model and the independent evaluation's own writing of its distribution.
const std::map<ResponseModel, check::Model> kCheckModels = {
    {ResponseModel::Probit, check::Model::Normal},
    {ResponseModel::Logit, check::Model::Logistic},
    {ResponseModel::ComplementaryLogLog, check::Model::Gumbel}};

check::Model CheckModel(ResponseModel model) {
    return kCheckModels.at(model);
}

// The 5 % points of the program's table for the df these datasets reach.
struct Critical {
    double chiSquare, t;
};
const std::map<int, Critical> kCritical = {{2, {5.99, 4.3}},   {3, {7.81, 3.18}},  {4, {9.49, 2.78}},
                                           {5, {11.07, 2.57}}, {6, {12.59, 2.45}}, {18, {28.87, 2.1}}};

::testing::AssertionResult Relative(double actual, long double expected, double tolerance) {
    const long double error = std::fabs(actual - expected);
    if (error <= tolerance * std::fabs(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << static_cast<double>(expected) << " by "
           << static_cast<double>(error / std::fabs(expected)) << " relative";
}

// The independent evaluation of one maximum-likelihood fit and what the
// program must give for it.
struct Independent {
    check::Point theta;  // a, b[, c]
    std::vector<check::Point> covariance;
    long double chiSquare = 0, logLikelihood = 0, h = 1, t = 1.959964;
};

Independent Evaluate(const std::vector<DoseRow>& data, ResponseModel model, bool estimated) {
    const check::Model m = CheckModel(model);
    const check::Rows rows = check::RowsOf(data);
    const check::Real fixedC = rows.r0 / rows.n0;
    const check::Function logLikelihood = [&](const check::Point& theta) {
        return check::LogLikelihood(rows, m, theta, fixedC);
    };
    Independent result;
    result.theta = {check::Offset(m), 1};
    if (estimated) result.theta.push_back(0.05L);
    result.covariance = check::Maximise(logLikelihood, result.theta);
    result.logLikelihood = logLikelihood(result.theta);
    result.chiSquare = check::PearsonChiSquare(rows, m, result.theta, fixedC);
    const int df =
        static_cast<int>(rows.x.size()) + (estimated ? 1 : 0) - static_cast<int>(result.theta.size());
    const Critical critical = kCritical.at(df);
    if (result.chiSquare > critical.chiSquare) {
        result.h = result.chiSquare / df;
        result.t = critical.t;
    }
    return result;
}

// The program's fit of the data against the independent evaluation: a, b,
// their standard errors, LD50 and LD90 with their fiducial limits (and c with
// its standard error), each to 1e-7 relative.
void ExpectAgreement(const std::vector<DoseRow>& data, ResponseModel model, bool estimated) {
    const Dataset run = DatasetOfRows(data);
    const ModelFit fit =
        FitModel(run, {model, FitMethod::MaximumLikelihood,
                       estimated ? NaturalMortality::Estimated : NaturalMortality::Fixed});
    ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
    const Independent expected = Evaluate(data, model, estimated);
    constexpr double kTolerance = 1e-7;
    EXPECT_TRUE(Relative(fit.InterceptA(), expected.theta[0], kTolerance)) << "a";
    EXPECT_TRUE(Relative(fit.SlopeB(), expected.theta[1], kTolerance)) << "b";
    EXPECT_TRUE(Relative(fit.interceptStdError, std::sqrt(expected.covariance[0][0]), kTolerance))
        << "se(a)";
    EXPECT_TRUE(Relative(fit.slopeStdError, std::sqrt(expected.covariance[1][1]), kTolerance))
        << "se(b)";
    EXPECT_TRUE(Relative(FitLogLikelihood(fit), expected.logLikelihood, 1e-10)) << "ln L";
    EXPECT_TRUE(Relative(fit.chiSquare, expected.chiSquare, kTolerance)) << "chi-square";
    EXPECT_TRUE(Relative(fit.line.heterogeneityFactor, expected.h, kTolerance)) << "h";
    EXPECT_DOUBLE_EQ(fit.line.tValue, static_cast<double>(expected.t));
    if (estimated) {
        EXPECT_TRUE(Relative(fit.naturalMortality, expected.theta[2], kTolerance)) << "c";
        EXPECT_TRUE(
            Relative(fit.naturalMortalityStdError, std::sqrt(expected.covariance[2][2]), kTolerance))
            << "se(c)";
    } else {
        EXPECT_EQ(fit.naturalMortality, data[0].deadCount / data[0].sampleSize);
        EXPECT_TRUE(std::isnan(fit.naturalMortalityStdError));
    }
    for (double percent : {50.0, 90.0}) {
        SCOPED_TRACE(percent);
        const check::Fieller limits =
            check::FiellerLimits(expected.theta[0], expected.theta[1], expected.covariance[0][0],
                                 expected.covariance[0][1], expected.covariance[1][1], expected.h,
                                 expected.t, check::LineValue(CheckModel(model), percent / 100.0L));
        EXPECT_TRUE(Relative(fit.line.gValue, limits.g, kTolerance)) << "g";
        const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
        EXPECT_FALSE(level.fromRunTable);
        EXPECT_TRUE(Relative(level.dose, std::pow(10.0L, limits.logDose), kTolerance)) << "LD";
        EXPECT_TRUE(Relative(level.lower, limits.lower, kTolerance)) << "lower limit";
        EXPECT_TRUE(Relative(level.upper, limits.upper, kTolerance)) << "upper limit";
    }
}

}  // namespace

// Natural mortality held at the control's: no control deaths, control deaths,
// a 0 % and a 100 % dose (both in the likelihood), heterogeneous data (h and
// t of the table widen the limits), data on which Run stops and a row of less
// than one insect, for each model.
TEST(ModelFit, MaximumLikelihoodAgreesWithAnIndependentEvaluation) {
    const struct {
        const char* name;
        const std::vector<DoseRow>& data;
    } datasets[] = {{"no control deaths", kExample},
                    {"control deaths", kResistant},
                    {"0 % and 100 % doses", kZeroAndHundred},
                    {"Bliss's beetles", kBlissBeetles},
                    {"heterogeneous", kHeterogeneous},
                    {"Run stops", kRunStops},
                    {"less than one insect", kLessThanOneInsect}};
    for (const auto& dataset : datasets) {
        for (const ModelFamily& family : ResponseModels()) {
            const ResponseModel model = family.model;
            SCOPED_TRACE(std::string(dataset.name) + ", " + family.key);
            ExpectAgreement(dataset.data, model, false);
        }
    }
}

// The natural mortality estimated with the line, from the control and every
// treated row (0 % and 100 % doses included): c and its standard error, and
// a, b and the limits with the uncertainty of c in them.
TEST(ModelFit, NaturalMortalityEstimateAgreesWithAnIndependentEvaluation) {
    const struct {
        const char* name;
        const std::vector<DoseRow>& data;
    } datasets[] = {{"control deaths", kResistant},
                    {"0 % and 100 % doses", kZeroAndHundred},
                    {"twenty doses", kTwentyDoses},
                    {"Run stops", kRunStops}};
    for (const auto& dataset : datasets) {
        for (const ModelFamily& family : ResponseModels()) {
            const ResponseModel model = family.model;
            SCOPED_TRACE(std::string(dataset.name) + ", " + family.key);
            ExpectAgreement(dataset.data, model, true);
        }
    }
}

// The maximum-likelihood fits of Bliss's beetles that the textbooks quote
// (on x = log10 dose; the probit there on the scale of the normal deviate
// z, here 5 + z), to their printed digits: the lines, and the standard
// errors of the expected (Fisher) information, which those fits give. The
// 100 % dose is in the fit: without it the slopes differ by 0.5 to 3.7 %.
// The observed information's standard errors, which the program reports,
// are checked against the independent evaluation above.
TEST(ModelFit, BlissBeetlesGiveThePublishedFits) {
    const struct {
        ResponseModel model;
        double a, seA, b, seB;
    } published[] = {{ResponseModel::Logit, -60.72, 5.18, 34.27, 2.91},
                     {ResponseModel::Probit, -34.94, 2.65, 19.73, 1.49},
                     {ResponseModel::ComplementaryLogLog, -39.57, 3.24, 22.04, 1.80}};
    const auto printed = [](double value) { return std::round(value * 100) / 100; };
    const Dataset run = DatasetOfRows(kBlissBeetles);
    for (const auto& c : published) {
        SCOPED_TRACE(ResponseModelKey(c.model));
        const ModelFit fit = FitModel(run, {c.model, FitMethod::MaximumLikelihood});
        ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
        EXPECT_EQ(fit.dosesUsed, 8);
        EXPECT_DOUBLE_EQ(printed(fit.InterceptA() - FamilyOf(c.model).offset), c.a);
        EXPECT_DOUBLE_EQ(printed(fit.SlopeB()), c.b);
        const LineFit lines = FitLines({RowsOfDataset(run)}, LineSharing::Separate, c.model);
        ASSERT_TRUE(lines.Converged()) << LineFitStopText(lines.stop);
        EXPECT_DOUBLE_EQ(printed(std::sqrt(lines.ExpectedCovariance(0, 0))), c.seA);
        EXPECT_DOUBLE_EQ(printed(std::sqrt(lines.ExpectedCovariance(1, 1))), c.seB);
    }
}

// The Run's own fit is the Run, as the main window's session holds it and
// the windows show it, to the last bit: its line, sums, chi-square, h, t and g,
// its lethal doses at the table's levels (four-decimal probits, the table's
// rows) and at others (exact probits), and the comparison of two strains at
// the table's probits of LD10, LD50 and LD90.
TEST(ModelFit, RunFitIsTheRunExactly) {
    const std::vector<DoseRow> falling = {
        {0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}};
    const std::vector<DoseRow> flat = {{0, 20, 0}, {1, 20, 8}, {2, 20, 9}, {4, 20, 11}};  // g >= 1
    for (const auto& data : {kExample, kResistant, kHeterogeneous, falling, flat}) {
        const ModelFit run = RunOrFail(data);
        const ModelFit fit = FitModel(DatasetOfRows(data));
        ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
        EXPECT_EQ(fit.InterceptA(), run.InterceptA());
        EXPECT_EQ(fit.SlopeB(), run.SlopeB());
        EXPECT_EQ(fit.slopeStdError, run.slopeStdError);
        EXPECT_EQ(fit.chiSquare, run.chiSquare);
        EXPECT_EQ(fit.line.degreesOfFreedom, run.line.degreesOfFreedom);
        EXPECT_EQ(fit.line.heterogeneityFactor, run.line.heterogeneityFactor);
        EXPECT_EQ(fit.line.tValue, run.line.tValue);
        EXPECT_EQ(fit.line.gValue, run.line.gValue);
        EXPECT_EQ(fit.line.snw, run.sums.snw);
        EXPECT_EQ(fit.dosesUsed, static_cast<int>(run.rows.size()));
        EXPECT_EQ(fit.naturalMortality, run.naturalMortality);
        for (double percent : {1.0, 10.0, 25.0, 50.0, 90.0, 95.0, 99.9, 99.996825, 33.3}) {
            SCOPED_TRACE(percent);
            const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
            const int row = LethalDoseTableRowOf(percent);
            EXPECT_EQ(level.fromRunTable, row >= 0);
            if (row >= 0) {
                // The Run's lethal-dose table, as the windows and the report show it.
                const LethalDoseRow shown = LethalDoseTableRow(run, row);
                EXPECT_EQ(level.probit, shown.probit);
                EXPECT_EQ(level.dose, shown.dose);
                EXPECT_EQ(std::isnan(level.lower), std::isnan(shown.doseLower));
                if (!std::isnan(level.lower)) {
                    EXPECT_EQ(level.lower, shown.doseLower);
                    EXPECT_EQ(level.upper, shown.doseUpper);
                }
            } else {
                EXPECT_EQ(level.probit, ExactProbit(percent / 100));
                EXPECT_EQ(level.dose,
                          PowerOfTen((ExactProbit(percent / 100) - run.InterceptA()) / run.SlopeB()));
            }
        }
    }
    const ModelFit example = FitModel(DatasetOfRows(kExample));
    const ModelFit resistant = FitModel(DatasetOfRows(kResistant));
    const StrainComparison comparison = CompareFits(example, resistant);
    const std::pair<LethalDoseRatio, double> ratios[] = {
        {comparison.rr10, 3.7184}, {comparison.rr50, 5}, {comparison.rr90, 6.2816}};
    for (const auto& [ratio, probit] : ratios) {
        const LethalDoseRatio want = CompareLethalDoses(example.line, resistant.line, probit);
        EXPECT_EQ(ratio.probit, probit);
        EXPECT_EQ(ratio.ratio, want.ratio);
        EXPECT_EQ(ratio.lower, want.lower);
        EXPECT_EQ(ratio.upper, want.upper);
    }
    EXPECT_EQ(comparison.parallelism.chiSquare, TestParallelism(example.line, resistant.line).chiSquare);
}

// The classic fit of the logit and the complementary log-log iterates towards
// the maximum of the likelihood and stops, as the Run's, when the slope moves
// by 0.5 % or less: its line is within that of the fit to convergence, its
// chi-square (the working values' weighted sum of squares) is then close to
// Pearson's, and its se(b), sqrt(1 / Sxx), to that of the expected
// information. Wrong weights or working values would settle elsewhere.
TEST(ModelFit, ClassicFitOfOtherModelsSettlesNearTheMaximum) {
    const std::vector<DoseRow> falling = {
        {0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}};
    for (const auto& data : {kExample, kResistant, kHeterogeneous, kTwentyDoses, falling}) {
        const Dataset run = DatasetOfRows(data);
        const ModelFit probit = FitOrFail(data);
        for (ResponseModel model : {ResponseModel::Logit, ResponseModel::ComplementaryLogLog}) {
            SCOPED_TRACE(ResponseModelKey(model));
            const ModelFit classic = FitModel(run, {model, FitMethod::Classic});
            const ModelFit ml = FitModel(run, {model, FitMethod::MaximumLikelihood});
            ASSERT_TRUE(classic.Fitted()) << FitStatusText(classic.status);
            ASSERT_TRUE(ml.Fitted()) << FitStatusText(ml.status);
            EXPECT_NEAR(classic.SlopeB(), ml.SlopeB(), 0.005 * std::fabs(ml.SlopeB()));
            const double xBar = classic.line.XBar();
            EXPECT_NEAR(classic.InterceptA() + classic.SlopeB() * xBar,
                        ml.InterceptA() + ml.SlopeB() * xBar, 0.005 * std::fabs(ml.SlopeB()));
            EXPECT_TRUE(CloseTo(classic.chiSquare, ml.chiSquare, 1));
            const LineFit converged = FitLines({RowsOfFit(probit)}, LineSharing::Separate, model);
            EXPECT_TRUE(
                CloseTo(classic.slopeStdError, std::sqrt(converged.ExpectedCovariance(1, 1)), 2));
            EXPECT_EQ(classic.line.degreesOfFreedom, probit.line.degreesOfFreedom);
            EXPECT_EQ(classic.dosesUsed, probit.dosesUsed);
            // Fieller's limits of a falling line too: the smaller first.
            const LethalDoseAtLevel ld50 = FitLethalDoseAt(classic, 50);
            EXPECT_LT(ld50.lower, ld50.dose);
            EXPECT_GT(ld50.upper, ld50.dose);
        }
    }
}

// What cannot be fitted, and why: a likelihood without a maximum says so,
// naming the slope that grows without limit where the data are separated.
TEST(ModelFit, RefusesWhatItCannotFit) {
    const Dataset example = DatasetOfRows(kExample);
    // All insects dead above a dose and none below it (2 and 4).
    const std::vector<DoseRow> separated = {
        {0, 50, 0}, {1, 50, 0}, {2, 50, 0}, {4, 50, 50}, {8, 50, 50}};
    // The same falling, and with a partial kill at the one dose between.
    const std::vector<DoseRow> fallingSeparated = {{0, 50, 0}, {1, 50, 50}, {2, 50, 50}, {4, 50, 0}};
    const std::vector<DoseRow> oneDoseBetween = {{0, 50, 0}, {1, 50, 0}, {2, 50, 20}, {4, 50, 50}};
    // With natural deaths: the lowest doses show the control's, the others kill all.
    const std::vector<DoseRow> separatedWithNatural = {
        {0, 50, 5}, {1, 50, 4}, {2, 50, 6}, {4, 50, 50}, {8, 50, 50}};
    const std::vector<DoseRow> allDead = {{0, 50, 5}, {1, 50, 50}, {2, 50, 50}, {4, 50, 50}};
    const std::string separatedWords =
        "The data are separated: every dose that killed all insects lies above every dose that killed "
        "none beyond the natural mortality, with at most one dose between them, so the likelihood has "
        "no maximum: it keeps rising as the slope grows without limit.";
    const std::string runawayWords =
        "The likelihood has no maximum: it keeps rising as the line runs towards a mortality of 0 % or "
        "100 % beyond the natural one at every dose but one, its slope or its position growing without "
        "limit.";
    const FitChoice ml = {ResponseModel::Logit, FitMethod::MaximumLikelihood};
    const FitChoice estimated = {ResponseModel::Probit, FitMethod::MaximumLikelihood,
                                 NaturalMortality::Estimated};
    const struct {
        const char* name;
        Dataset run;
        FitChoice choice;
        std::string problem;
    } cases[] = {
        {"the classic fit with c estimated",
         example,
         {ResponseModel::Logit, FitMethod::Classic, NaturalMortality::Estimated},
         "The classic fit holds the natural mortality at the control's; only the maximum-likelihood "
         "fit estimates it."},
        // No control deaths and none at the lowest dose: the likelihood rises
        // towards c = 0.
        {"c on the boundary 0", example, estimated,
         "The natural mortality's estimate lies on the boundary 0"},
        {"no rows", Dataset(), ml, "Row 0 (control): sample size n (0) must be above 0."},
        {"the classic fit where Run stops",
         DatasetOfRows(kRunStops),
         {ResponseModel::Logit, FitMethod::Classic},
         "Run stopped on these data (Degree of freedom = 0, stop!); only the maximum-likelihood fits "
         "take them."},
        {"separated", DatasetOfRows(separated), ml, separatedWords},
        {"separated, probit",
         DatasetOfRows(separated),
         {ResponseModel::Probit, FitMethod::MaximumLikelihood},
         separatedWords},
        {"separated, falling", DatasetOfRows(fallingSeparated), ml,
         "The data are separated: every dose that killed all insects lies below every dose"},
        {"a partial kill at the one dose between", DatasetOfRows(oneDoseBetween), ml, separatedWords},
        {"every dose killed all", DatasetOfRows(allDead), ml,
         "Every dose killed every insect, so the likelihood has no maximum"},
        {"separated, c estimated", DatasetOfRows(separatedWithNatural), estimated, runawayWords},
        {"every dose killed all, c estimated", DatasetOfRows(allDead), estimated, runawayWords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelFit fit = FitModel(c.run, c.choice);
        EXPECT_FALSE(fit.Fitted());
        EXPECT_EQ(FitStatusText(fit.status).substr(0, c.problem.size()), c.problem);
    }
    EXPECT_EQ(
        FitChoiceProblem({ResponseModel::Probit, FitMethod::Classic, NaturalMortality::Estimated}).stop,
        FitModel(example, {ResponseModel::Probit, FitMethod::Classic, NaturalMortality::Estimated})
            .status.stop);
    EXPECT_TRUE(FitChoiceProblem(
                    {ResponseModel::Logit, FitMethod::MaximumLikelihood, NaturalMortality::Estimated})
                    .Ok());
}

// Each model's likelihood over the same rows, every treated row, also where
// Run stops; the logit fits the built-in example best.
TEST(ModelFit, EveryModelOverTheSameRows) {
    for (const auto& [run, doses] :
         {std::pair{DatasetOfRows(kResistant), 6}, std::pair{DatasetOfRows(kRunStops), 6},
          std::pair{DatasetOfRows(kZeroAndHundred), 6}}) {
        for (NaturalMortality natural : {NaturalMortality::Fixed, NaturalMortality::Estimated}) {
            const std::vector<ModelFit> fits = FitEveryModel(run, natural);
            ASSERT_EQ(fits.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(fits[i].Fitted()) << FitStatusText(fits[i].status);
                EXPECT_EQ(fits[i].choice.model, ResponseModels()[i].model);
                EXPECT_EQ(fits[i].choice.method, FitMethod::MaximumLikelihood);
                EXPECT_EQ(fits[i].choice.natural, natural);
                EXPECT_EQ(fits[i].rowsUsed, fits[0].rowsUsed);
            }
            EXPECT_EQ(fits[0].dosesUsed, doses);
            EXPECT_EQ(fits[0].rowsUsed, natural == NaturalMortality::Fixed ? doses : doses + 1);
            const int best = BestFittingModel(fits);
            for (const ModelFit& fit : fits)
                EXPECT_GE(FitLogLikelihood(fits[best]), FitLogLikelihood(fit));
        }
    }
    EXPECT_EQ(BestFittingModel(FitEveryModel(DatasetOfRows(kExample), NaturalMortality::Fixed)), 1);
    // None fitted: no best.
    EXPECT_EQ(BestFittingModel(FitEveryModel(DatasetOfRows(kExample), NaturalMortality::Estimated)), -1);
}

TEST(ModelFit, WordsOfTheChoice) {
    const struct {
        const char* word;
        std::optional<ResponseModel> model;
        std::optional<FitMethod> method;
        std::optional<NaturalMortality> natural;
    } cases[] = {
        {"probit", ResponseModel::Probit, {}, {}},
        {"logit", ResponseModel::Logit, {}, {}},
        {"cloglog", ResponseModel::ComplementaryLogLog, {}, {}},
        {"classic", {}, FitMethod::Classic, {}},
        {"ml", {}, FitMethod::MaximumLikelihood, {}},
        {"fixed", {}, {}, NaturalMortality::Fixed},
        {"estimated", {}, {}, NaturalMortality::Estimated},
        {"Logit", {}, {}, {}},
        {"", {}, {}, {}},
        {"probit ", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ParseResponseModel(c.word), c.model);
        EXPECT_EQ(ParseFitMethod(c.word), c.method);
        EXPECT_EQ(ParseNaturalMortality(c.word), c.natural);
        if (c.model) {
            EXPECT_EQ(ResponseModelKey(*c.model), c.word);
        }
        if (c.method) {
            EXPECT_EQ(FitMethodKey(*c.method), c.word);
        }
        if (c.natural) {
            EXPECT_EQ(NaturalMortalityKey(*c.natural), c.word);
        }
    }
    EXPECT_TRUE(FitChoice().IsRunLine());
    EXPECT_FALSE((FitChoice{ResponseModel::Probit, FitMethod::MaximumLikelihood}).IsRunLine());
    // The conventions of the limits leave the line the Run's.
    EXPECT_TRUE((FitChoice{.heterogeneity = ApplyHeterogeneity::Never, .limits = LimitsMethod::Delta})
                    .IsRunLine());
}
