#include "core/model_fit.h"

#include <cmath>

#include "core/classic_fit.h"
#include "core/lethal_dose_table.h"
#include "core/probit_fit.h"

namespace {

ModelFit Refused(ModelFit fit, FitStatus status) {
    fit.status = status;
    return fit;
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

// The classic fit of another model over the rows the Run kept (FitClassicLine
// with the model's record); the chi-square, variances and limits are those of
// the last pass's sums, as the Run's.
ModelFit ClassicFit(const AnalysisState& s, ModelFit fit) {
    const ModelFamily& family = FamilyOf(fit.choice.model);
    const int k = s.usedDoseCount;
    std::vector<ClassicRow> rows;
    for (int i = 1; i <= k; ++i)
        rows.push_back({s.logDose[i], s.sampleSize[i], s.correctedMortality[i]});
    const ClassicLine classic = FitClassicLine(rows, s.controlMortality, family);
    if (!classic.Fitted()) return Refused(fit, StatusOf(classic, fit.choice.model));
    const ClassicSums& sums = classic.sums;
    fit.chiSquare = sums.syy - sums.sxy * sums.sxy / sums.sxx;
    fit.line.interceptA = classic.interceptA;
    fit.line.slopeB = classic.slopeB;
    fit.line.snw = sums.snw;
    fit.line.snwx = sums.snwx;
    fit.line.sxx = sums.sxx;
    fit.line.degreesOfFreedom = k - 2;
    const Heterogeneity heterogeneity = HeterogeneityRule(fit.chiSquare, k - 2);
    fit.line.heterogeneityFactor = heterogeneity.h;
    fit.line.tValue = heterogeneity.t;
    fit.line.gValue = GOfLine(fit.line);
    return fit;
}

// Standard errors and the log-likelihood of a classic line from its sums.
void FinishClassic(ModelFit& fit, const QuantalRows& rows) {
    const LineEstimate& line = fit.line;
    const double xBar = line.snwx / line.snw;
    fit.slopeStdError = std::sqrt(1 / line.sxx);
    fit.interceptStdError = std::sqrt(1 / line.snw + xBar * xBar / line.sxx);
    fit.interceptSlopeCovariance = -xBar / line.sxx;
    fit.logLikelihood = LineLogLikelihood(rows, fit.choice.model, line.interceptA, line.slopeB);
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
        return Refused(fit, {FitStop::NoProperMaximum});
    }
    fit.chiSquare = PearsonChiSquare(rows, fit.choice.model, a, b, c, estimated);
    fit.line = LineEstimateOfCovariance(a, b, varianceA, covarianceAB, varianceB, fit.chiSquare, df);
    fit.interceptStdError = std::sqrt(varianceA);
    fit.slopeStdError = std::sqrt(varianceB);
    fit.interceptSlopeCovariance = covarianceAB;
    fit.naturalMortality = c;
    fit.naturalMortalityStdError = estimated ? std::sqrt(varianceC) : UnavailableValue();
    fit.logLikelihood = lines.logLikelihood;
    return fit;
}

// The row of the Run's lethal-dose table whose level the classic probit fit
// takes the table's probit at; -1 for any other level or fit.
int RunTableRow(const ModelFit& fit, double percent) {
    return fit.choice.IsRunFit() ? LethalDoseTableRowOf(percent) : -1;
}

}  // namespace

FitStatus FitChoiceProblem(const FitChoice& choice) {
    if (choice.method == FitMethod::Classic && choice.natural == NaturalMortality::Estimated) {
        return {FitStop::ClassicFitCannotEstimateNaturalMortality};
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

ModelFit FitModel(const AnalysisState& run, const FitChoice& choice) {
    ModelFit fit;
    fit.choice = choice;
    fit.naturalMortality = run.controlMortality;
    fit.naturalMortalityStdError = UnavailableValue();
    if (const FitStatus problem = FitChoiceProblem(choice); !problem.Ok()) return Refused(fit, problem);

    if (choice.method == FitMethod::MaximumLikelihood) {
        // The dataset's own rows, whether or not the classic fit of Run could
        // take them: this fit has its own start and its own test of whether
        // its maximum exists.
        const std::vector<DoseRow> dataset = DatasetRows(run);
        if (dataset.empty()) return Refused(fit, {FitStop::NoRowsToFit});
        if (const auto problem = ValidateDataset(dataset)) {
            FitStatus bad;
            bad.stop = FitStop::BadRow;
            bad.row = *problem;
            return Refused(fit, bad);
        }
        const QuantalRows rows = RowsOfDataset(dataset);
        fit.naturalMortality = rows.controlMortality;
        fit.dosesUsed = static_cast<int>(rows.logDose.size());
        return LikelihoodFit(rows, fit);
    }
    if (!run.runCompleted) return Refused(fit, {FitStop::NoCompletedRun});
    const QuantalRows rows = RowsOfRun(run);
    fit.dosesUsed = fit.rowsUsed = run.usedDoseCount;
    if (choice.model == ResponseModel::Probit) {
        fit.line = LineEstimateOfRun(run);
        fit.chiSquare = run.chiSquare;
        FinishClassic(fit, rows);
        fit.slopeStdError = run.slopeStdError;
        return fit;
    }
    fit = ClassicFit(run, fit);
    if (fit.Fitted()) FinishClassic(fit, rows);
    return fit;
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
    LethalDoseAtLevel level = LethalDoseAtLineValue(fit.line, LineValueAtLevel(fit, percent));
    level.percent = percent;
    level.fromRunTable = RunTableRow(fit, percent) >= 0;
    return level;
}

StrainComparison CompareFits(const ModelFit& reference, const ModelFit& other) {
    StrainComparison comparison;
    comparison.rr10 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 10));
    comparison.rr50 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 50));
    comparison.rr90 = CompareLethalDoses(reference.line, other.line, LineValueAtLevel(reference, 90));
    comparison.parallelism = TestParallelism(reference.line, other.line);
    return comparison;
}

std::vector<ModelFit> FitEveryModel(const AnalysisState& run, NaturalMortality natural) {
    std::vector<ModelFit> fits;
    for (const ModelFamily& family : ResponseModels()) {
        fits.push_back(FitModel(run, {family.model, FitMethod::MaximumLikelihood, natural}));
    }
    return fits;
}

int BestFittingModel(const std::vector<ModelFit>& fits) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(fits.size()); ++i) {
        if (!fits[i].Fitted()) continue;
        if (best < 0 || fits[i].logLikelihood > fits[best].logLikelihood) best = i;
    }
    return best;
}
