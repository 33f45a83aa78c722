#include "core/model_fit.h"

#include <cmath>

#include "core/lethal_dose_table.h"
#include "core/number_text.h"
#include "core/portable_math.h"

namespace {

ModelFit Refused(ModelFit fit, FitStatus status) {
    fit.status = status;
    return fit;
}

// log10 as the classic fit has always taken it: ln(dose) / ln(10), whose last
// bit can differ from log10's.
double Log10ByNaturalLogs(double value) {
    return portable::log(value) / portable::log(10.0);
}

// Pearson's chi-square of the line and natural mortality c over the treated
// rows, and the control row when `withControl`. A row the line fits exactly
// adds 0, also where its P is 0 or 1.
double PearsonChiSquare(const QuantalRows& rows, ResponseModel model, double a, double b, double c,
                        bool withControl) {
    const ModelFamily& family = FamilyOf(model);
    auto term = [](double n, double r, double bigP, double bigQ) {
        const double residual = r - n * bigP;
        return residual == 0 ? 0 : residual * residual / (n * bigP * bigQ);
    };
    const double offset = family.offset;
    double total = 0;
    for (std::size_t i = 0; i < rows.logDose.size(); ++i) {
        const double z = a + b * rows.logDose[i] - offset;
        total += term(rows.sampleSize[i], rows.deadCount[i], c + (1 - c) * family.distribution(z),
                      (1 - c) * family.survival(z));
    }
    if (withControl) total += term(rows.controlSize, rows.controlDead, c, 1 - c);
    return total;
}

// The results without which the Run has nothing to show: the line, its
// chi-square and the LD50. Ok when all are numbers.
FitStatus KeyResultProblem(const ModelFit& run) {
    const struct {
        double value;
        KeyResult key;
    } keys[] = {{run.line.interceptA, KeyResult::Intercept},
                {run.line.slopeB, KeyResult::Slope},
                {run.chiSquare, KeyResult::ChiSquare},
                {run.logLD50, KeyResult::LogLD50}};
    FitStatus status;
    for (const auto& key : keys) {
        if (!std::isfinite(key.value)) {
            status.stop = FitStop::KeyResultNotFinite;
            status.key = key.key;
            return status;
        }
    }
    if (IsUnavailable(PowerOfTen(run.logLD50))) {
        status.stop = FitStop::LethalDose50BeyondRange;
        status.value = run.logLD50;
    }
    return status;
}

// The classic line of the rows by the model's record, with its chi-square,
// df, h, t, g, the variance of its slope and its log LD50 with its variance,
// all from the sums of the last pass.
ModelFit FitClassic(ModelFit fit, const ModelFamily& family) {
    std::vector<ClassicRow> rows;
    for (const UsedRow& used : fit.rows)
        rows.push_back({used.logDose, used.row.sampleSize, used.correctedMortality});
    const ClassicLine classic = FitClassicLine(rows, fit.naturalMortality, family);
    for (std::size_t i = 0; i < fit.rows.size() && i < classic.startValues.size(); ++i) {
        fit.rows[i].empiricalValue = classic.startValues[i];
        if (i < classic.weights.size()) {
            fit.rows[i].weight = classic.weights[i];
            fit.rows[i].workingValue = classic.workingValues[i];
        }
    }
    fit.passes = classic.passes;
    if (!classic.Fitted()) return Refused(fit, StatusOf(classic, family.model));
    const int k = static_cast<int>(fit.rows.size());
    const ClassicSums& s = classic.sums;
    fit.sums = s;
    fit.previousInterceptA = classic.previousInterceptA;
    fit.previousSlopeB = classic.previousSlopeB;
    const double a = classic.interceptA;
    const double b = classic.slopeB;
    // The heterogeneity chi-square, the weighted sum of squares of the working
    // values about the line.
    fit.chiSquare = s.syy - s.sxy * s.sxy / s.sxx;
    fit.line.interceptA = a;
    fit.line.slopeB = b;
    fit.line.snw = s.snw;
    fit.line.snwx = s.snwx;
    fit.line.sxx = s.sxx;
    fit.line.degreesOfFreedom = k - 2;
    fit.slopeVariance = 1 / s.sxx;
    fit.slopeStdError = std::sqrt(fit.slopeVariance);
    // The log dose at the model's value of 50 % (probit 5 for the probit).
    const double m = LogDoseAt(fit.line, family.quantile(0.5) + family.offset);
    fit.logLD50 = m;
    const double xBar = s.snwx / s.snw;
    fit.logLD50Variance = ((m - xBar) * (m - xBar) / s.sxx + 1 / s.snw) / (b * b);
    fit.logLD50StdError = std::sqrt(fit.logLD50Variance);
    const Heterogeneity heterogeneity =
        HeterogeneityRule(fit.chiSquare, k - 2, fit.choice.heterogeneity);
    fit.line.heterogeneityFactor = heterogeneity.h;
    fit.line.tValue = heterogeneity.t;
    fit.line.chiSquareSignificant = heterogeneity.significant;
    fit.line.gValue = GOfLine(fit.line);
    return fit;
}

// The Run: Abbott's correction, the treated rows strictly between 0 % and
// 100 % corrected mortality, and the classic probit line of its tabled record.
ModelFit FitRun(const Dataset& dataset, ModelFit fit) {
    const double c = fit.naturalMortality;
    for (const DoseRow& row : dataset.treated) {
        const double p = row.deadCount / row.sampleSize;
        const double corrected = (p - c) / (1 - c);
        if (corrected <= 0 || corrected == 1) continue;
        fit.rows.push_back({.row = row,
                            .logDose = Log10ByNaturalLogs(row.dose),
                            .correctedMortality = corrected,
                            .empiricalValue = 0,
                            .weight = 0,
                            .workingValue = 0});
    }
    fit.dosesUsed = fit.rowsUsed = static_cast<int>(fit.rows.size());
    if (fit.rows.size() < 3) return Refused(fit, StatusOfStop(FitStop::TooFewDoses));
    bool allEqual = true;
    for (const UsedRow& used : fit.rows) allEqual = allEqual && used.logDose == fit.rows.front().logDose;
    if (allEqual) return Refused(fit, StatusOfStop(FitStop::AllDosesEqual));

    fit = FitClassic(fit, ClassicProbitFamily());
    if (!fit.Fitted()) return fit;
    // Only a, b, the chi-square and the LD50 must be numbers.
    if (const FitStatus problem = KeyResultProblem(fit); !problem.Ok()) return Refused(fit, problem);
    for (double* result : {&fit.line.snw, &fit.line.snwx, &fit.line.sxx, &fit.line.heterogeneityFactor,
                           &fit.line.tValue, &fit.line.gValue, &fit.slopeVariance, &fit.slopeStdError,
                           &fit.logLD50Variance, &fit.logLD50StdError}) {
        *result = AvailableOrNot(*result);
    }
    return fit;
}

// Standard errors of a and of b of a classic line (the Run's keeps its own).
void FinishClassic(ModelFit& fit) {
    const LineEstimate& line = fit.line;
    const double xBar = line.snwx / line.snw;
    if (!fit.choice.IsRunLine()) fit.slopeStdError = std::sqrt(1 / line.sxx);
    fit.interceptStdError = std::sqrt(1 / line.snw + xBar * xBar / line.sxx);
    fit.interceptSlopeCovariance = -xBar / line.sxx;
}

// Maximum likelihood over the rows, with c held at rows.controlMortality or
// estimated.
ModelFit LikelihoodFit(const QuantalRows& rows, ModelFit fit) {
    const bool estimated = fit.NaturalMortalityEstimated();
    const LineFit lines = FitLines({rows}, LineSharing::Separate, fit.choice.model, fit.choice.natural);
    if (!lines.Converged()) {
        FitStatus failed;
        failed.stop = FitStop::LikelihoodFailed;
        failed.likelihood = lines.stop;
        return Refused(fit, failed);
    }
    const double a = lines.intercept[0];
    const double b = lines.slope[0];
    const double c = lines.naturalMortality[0];
    const int parameters = estimated ? 3 : 2;
    fit.rowsUsed = fit.dosesUsed + (estimated ? 1 : 0);
    const int df = fit.rowsUsed - parameters;
    if (df < 1) {
        FitStatus few;
        few.stop = FitStop::FewerRowsThanParameters;
        few.rows = fit.rowsUsed;
        few.parameters = parameters;
        return Refused(fit, few);
    }
    const double varianceA = lines.Covariance(0, 0);
    const double varianceB = lines.Covariance(1, 1);
    const double covarianceAB = lines.Covariance(0, 1);
    const double varianceC = estimated ? lines.Covariance(2, 2) : 0;
    if (!(varianceA > 0 && varianceB > 0 && varianceC >= 0)) {
        return Refused(fit, StatusOfStop(FitStop::NoProperMaximum));
    }
    fit.chiSquare = PearsonChiSquare(rows, fit.choice.model, a, b, c, estimated);
    fit.line = LineEstimateOfCovariance(a, b, varianceA, covarianceAB, varianceB, fit.chiSquare, df,
                                        fit.choice.heterogeneity);
    fit.interceptStdError = std::sqrt(varianceA);
    fit.slopeStdError = std::sqrt(varianceB);
    fit.interceptSlopeCovariance = covarianceAB;
    fit.naturalMortality = c;
    fit.naturalMortalityStdError = estimated ? std::sqrt(varianceC) : UnavailableValue();
    fit.maximumLogLikelihood = lines.logLikelihood;
    return fit;
}

// The row of the Run's lethal-dose table whose level the Run's line takes the
// table's probit at; -1 for any other level or fit.
int RunTableRow(const ModelFit& fit, double percent) {
    return fit.choice.IsRunLine() ? LethalDoseTableRowOf(percent) : -1;
}

}  // namespace

FitStatus FitChoiceProblem(const FitChoice& choice) {
    if (choice.method == FitMethod::Classic && choice.natural == NaturalMortality::Estimated) {
        return StatusOfStop(FitStop::ClassicFitCannotEstimateNaturalMortality);
    }
    if (choice.method == FitMethod::Classic && choice.limits == LimitsMethod::Profile) {
        return StatusOfStop(FitStop::ProfileLimitsNeedMaximumLikelihood);
    }
    return {};
}

std::string FitMethodKey(FitMethod method) {
    return method == FitMethod::Classic ? "classic" : "ml";
}

std::string NaturalMortalityKey(NaturalMortality natural) {
    return natural == NaturalMortality::Fixed ? "fixed" : "estimated";
}

std::optional<FitMethod> ParseFitMethod(std::string_view word) {
    for (FitMethod method : {FitMethod::Classic, FitMethod::MaximumLikelihood}) {
        if (word == FitMethodKey(method)) return method;
    }
    return std::nullopt;
}

std::optional<NaturalMortality> ParseNaturalMortality(std::string_view word) {
    for (NaturalMortality natural : {NaturalMortality::Fixed, NaturalMortality::Estimated}) {
        if (word == NaturalMortalityKey(natural)) return natural;
    }
    return std::nullopt;
}

ModelFit FitModel(const Dataset& dataset, const FitChoice& choice) {
    ModelFit fit;
    fit.choice = choice;
    fit.control = dataset.control;
    fit.naturalMortality = dataset.control.deadCount / dataset.control.sampleSize;
    fit.naturalMortalityStdError = UnavailableValue();
    if (const FitStatus problem = FitChoiceProblem(choice); !problem.Ok()) return Refused(fit, problem);
    if (const auto problem = ValidateDataset(dataset)) {
        FitStatus bad = StatusOfStop(FitStop::BadRow);
        bad.row = *problem;
        return Refused(fit, bad);
    }

    if (choice.method == FitMethod::MaximumLikelihood) {
        // The dataset's own rows, whether or not the Run could take them:
        // this fit has its own start and its own test of whether its maximum
        // exists.
        const QuantalRows rows = RowsOfDataset(dataset);
        fit.naturalMortality = rows.controlMortality;
        fit.dosesUsed = static_cast<int>(rows.logDose.size());
        fit.likelihoodRows = rows;
        return LikelihoodFit(rows, fit);
    }
    ModelFit run = FitRun(dataset, fit);
    // Where the Run stops, no classic fit takes a row.
    if (!run.Fitted()) return Refused(fit, RunStoppedStatus(run.status));
    if (choice.IsRunLine()) {
        FinishClassic(run);
        return run;
    }
    // The other models' classic fits take the rows the Run kept, each with
    // its own start.
    fit.rows = run.rows;
    fit.dosesUsed = fit.rowsUsed = run.dosesUsed;
    fit = FitClassic(fit, FamilyOf(choice.model));
    if (fit.Fitted()) FinishClassic(fit);
    return fit;
}

QuantalRows RowsOfFit(const ModelFit& fit) {
    QuantalRows rows;
    for (const UsedRow& used : fit.rows) {
        rows.logDose.push_back(used.logDose);
        rows.sampleSize.push_back(used.row.sampleSize);
        rows.deadCount.push_back(used.row.deadCount);
    }
    rows.controlMortality = fit.naturalMortality;
    rows.controlSize = fit.control.sampleSize;
    rows.controlDead = fit.control.deadCount;
    return rows;
}

double FitLogLikelihood(const ModelFit& fit) {
    if (fit.choice.method == FitMethod::MaximumLikelihood) return fit.maximumLogLikelihood;
    return LineLogLikelihood(RowsOfFit(fit), fit.choice.model, fit.InterceptA(), fit.SlopeB());
}

LineEstimate SummedLine(const ModelFit& fit) {
    LineEstimate line = fit.line;
    if (fit.choice.method == FitMethod::Classic) {
        line.snw = fit.sums.snw;
        line.snwx = fit.sums.snwx;
        line.sxx = fit.sums.sxx;
    }
    return line;
}

DoseLimits UsedDoseLimits(const ModelFit& fit, std::size_t row) {
    const LineEstimate line = SummedLine(fit);
    const double x = fit.rows[row].logDose;
    DoseLimits limits;
    limits.expected = line.interceptA + x * line.slopeB;
    limits.variance = LineValueVariance(line, x);
    const double spread = line.tValue * std::sqrt(limits.variance);
    limits.lower = limits.expected - spread;
    limits.upper = limits.expected + spread;
    limits.testedDose = PowerOfTen(x);
    limits.doseLower = limits.doseUpper = UnavailableValue();
    if (line.gValue < 1) {
        const LogDoseLimits dose = FiellerLimits(line, x);
        limits.doseLower = PowerOfTen(dose.lower);
        limits.doseUpper = PowerOfTen(dose.upper);
    }
    for (double* value : {&limits.expected, &limits.variance, &limits.lower, &limits.upper,
                          &limits.testedDose, &limits.doseLower, &limits.doseUpper}) {
        *value = AvailableOrNot(*value);
    }
    return limits;
}

double ExactLineValue(ResponseModel model, double percent) {
    const ModelFamily& family = FamilyOf(model);
    return family.quantile(percent / 100) + family.offset;
}

double LineValueAtLevel(const ModelFit& fit, double percent) {
    if (const int row = RunTableRow(fit, percent); row >= 0) return kLethalDoseTable[row].probit;
    return ExactLineValue(fit.choice.model, percent);
}

LethalDoseAtLevel FitLethalDoseAt(const ModelFit& fit, double percent) {
    return FitLethalDoseAt(fit, percent, fit.choice.limits);
}

LethalDoseAtLevel FitLethalDoseAt(const ModelFit& fit, double percent, LimitsMethod method) {
    LethalDoseAtLevel level;
    if (const int row = RunTableRow(fit, percent); row >= 0) {
        const LethalDoseRow tabled = LethalDoseTableRow(fit, row);
        level = {.percent = percent,
                 .probit = tabled.probit,
                 .logDose = tabled.logDose,
                 .dose = tabled.dose,
                 .lower = tabled.doseLower,
                 .upper = tabled.doseUpper,
                 .fromRunTable = true,
                 .method = LimitsMethod::Fiducial,
                 .limitsExist = fit.line.gValue < 1};
    } else {
        level = LethalDoseAtLineValue(fit.line, ExactLineValue(fit.choice.model, percent));
        level.percent = percent;
    }
    if (method == LimitsMethod::Fiducial) return level;
    level.method = method;
    LogDoseLimits limits = {UnavailableValue(), UnavailableValue()};
    level.limitsExist =
        method == LimitsMethod::Delta || fit.choice.method == FitMethod::MaximumLikelihood;
    if (method == LimitsMethod::Delta) {
        limits = DeltaMethodLimits(SummedLine(fit), level.probit);
    } else if (level.limitsExist) {
        limits = ProfileLikelihoodLimits(MaximumOf(fit), fit.line, level.probit);
    }
    level.lower = PowerOfTen(limits.lower);
    level.upper = PowerOfTen(limits.upper);
    return level;
}

LikelihoodMaximum MaximumOf(const ModelFit& fit) {
    return {.rows = fit.likelihoodRows,
            .model = fit.choice.model,
            .natural = fit.choice.natural,
            .naturalMortality = fit.naturalMortality,
            .logLikelihood = fit.maximumLogLikelihood};
}

StrainComparison CompareFits(const ModelFit& reference, const ModelFit& other) {
    StrainComparison comparison;
    // The reference's y is used for both lines, so the two fits must share one choice; otherwise
    // the same y would stand for different mortalities.
    comparison.rr10 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 10));
    comparison.rr50 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 50));
    comparison.rr90 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 90));
    comparison.parallelism = TestParallelism(reference.line, other.line);
    return comparison;
}

std::vector<ModelFit> FitEveryModel(const Dataset& dataset, NaturalMortality natural) {
    std::vector<ModelFit> fits;
    for (const ModelFamily& family : ResponseModels()) {
        fits.push_back(FitModel(dataset, {family.model, FitMethod::MaximumLikelihood, natural}));
    }
    return fits;
}

int BestFittingModel(const std::vector<ModelFit>& fits) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(fits.size()); ++i) {
        if (!fits[i].Fitted()) continue;
        if (best < 0 || FitLogLikelihood(fits[i]) > FitLogLikelihood(fits[best])) best = i;
    }
    return best;
}
