#include "core/probit_fit.h"

#include <cmath>
#include <optional>

#include "core/classic_fit.h"
#include "core/lethal_levels.h"
#include "core/line_estimate.h"
#include "core/number_text.h"
#include "core/portable_math.h"
#include "core/probit_functions.h"

namespace {

double Log10ByNaturalLogs(double value) {
    return portable::log(value) / portable::log(10.0);
}

RunResult Stop(RunOutcome outcome, FitStatus status) {
    RunResult stopped;
    stopped.outcome = outcome;
    stopped.status = status;
    return stopped;
}

RunResult Stop(RunOutcome outcome, FitStop stop) {
    FitStatus status;
    status.stop = stop;
    return Stop(outcome, status);
}

// The results without which there is no analysis to show: the line, its
// chi-square and the LD50. Ok when all are numbers.
FitStatus KeyResultProblem(const AnalysisState& s) {
    const struct {
        double value;
        KeyResult key;
    } keys[] = {{s.interceptA, KeyResult::Intercept},
                {s.slopeB, KeyResult::Slope},
                {s.chiSquare, KeyResult::ChiSquare},
                {s.logLD50, KeyResult::LogLD50}};
    FitStatus status;
    for (const auto& key : keys) {
        if (!std::isfinite(key.value)) {
            status.stop = FitStop::KeyResultNotFinite;
            status.key = key.key;
            return status;
        }
    }
    if (IsUnavailable(s.lethalDose[kLethalRowLD50])) {
        status.stop = FitStop::LethalDose50BeyondRange;
        status.value = s.logLD50;
    }
    return status;
}

// Any other result that is not a finite number (a lethal dose or a fiducial
// limit of a very flat line, 10 to the power 398, say) becomes unavailable:
// shown and written "Unavailable", never as a number.
void MarkNonFiniteUnavailable(AnalysisState& s) {
    auto mark = [](double& value) {
        if (!std::isfinite(value)) value = UnavailableValue();
    };
    for (double* scalar : {&s.snw, &s.snwx, &s.snwy, &s.snwxy, &s.snwxx, &s.snwyy, &s.sxx, &s.sxy,
                           &s.syy, &s.slopeVariance, &s.slopeStdError, &s.logLD50Variance,
                           &s.logLD50StdError, &s.heterogeneityFactor, &s.tValue, &s.gValue}) {
        mark(*scalar);
    }
    for (int i = 1; i <= s.usedDoseCount; ++i) {
        for (AnalysisState::DoseArray* column :
             {&s.expectedProbit, &s.expectedProbitVariance, &s.probitLowerLimit, &s.probitUpperLimit,
              &s.doseLowerLimit, &s.doseUpperLimit, &s.testedDose}) {
            mark((*column)[i]);
        }
    }
    for (int u = 1; u <= kLethalRowsComputed; ++u) {
        for (AnalysisState::LethalArray* column :
             {&s.lethalLogDose, &s.lethalDose, &s.lethalProbitVariance, &s.lethalProbitLower,
              &s.lethalProbitUpper}) {
            mark((*column)[u]);
        }
        for (AnalysisState::DoseArray* column :
             {&s.lethalLogLower, &s.lethalLogUpper, &s.lethalLogVariance, &s.lethalDoseLower,
              &s.lethalDoseUpper}) {
            mark((*column)[u]);
        }
    }
}

// The Run's line as it stands, its sums and h, t and g as computed.
LineEstimate LineOf(const AnalysisState& s) {
    return {s.interceptA,          s.slopeB, s.snw,   s.snwx, s.sxx, s.degreesOfFreedom,
            s.heterogeneityFactor, s.tValue, s.gValue};
}

// Heterogeneity, expected probits with their limits, g and the lethal-dose table.
void FiducialLimitsAndLethalDoses(AnalysisState& s) {
    const int k = s.usedDoseCount;

    // The heterogeneity test: data whose chi-square lies above its 5 % point
    // widen every limit by h and by t of df instead of the normal 1.959964.
    const Heterogeneity heterogeneity = HeterogeneityRule(s.chiSquare, s.degreesOfFreedom);
    const double h = heterogeneity.h;
    const double t = heterogeneity.t;
    s.heterogeneityFactor = h;
    s.tValue = t;

    // The expected probit of each used dose and its 95 % limits (not clamped).
    for (int i = 1; i <= k; ++i) {
        const double x = s.logDose[i];
        s.expectedProbit[i] = s.interceptA + x * s.slopeB;
        s.expectedProbitVariance[i] = LineValueVariance(LineOf(s), x);
        const double spread = t * std::sqrt(s.expectedProbitVariance[i]);
        s.probitLowerLimit[i] = s.expectedProbit[i] - spread;
        s.probitUpperLimit[i] = s.expectedProbit[i] + spread;
    }

    // g, the index of significance of the slope: fiducial limits exist only
    // while g < 1.
    s.gValue = GOfLine(LineOf(s));
    const LineEstimate line = LineOf(s);
    const bool limitsExist = line.gValue < 1;

    // The lethal-dose table. The log dose, dose and probit limits need no g
    // and are computed for every row; the fiducial limits only when they exist.
    for (int u = 1; u <= kLethalRowsComputed; ++u) {
        const double probit = s.lethalProbit[u];
        const double logDose = LogDoseAt(line, probit);
        s.lethalLogDose[u] = logDose;
        s.lethalDose[u] = PowerOfTen(logDose);
        s.lethalProbitVariance[u] = LineValueVariance(line, logDose);
        const double spread = t * std::sqrt(s.lethalProbitVariance[u]);
        s.lethalProbitLower[u] = probit - spread;
        if (s.lethalProbitLower[u] < 1) s.lethalProbitLower[u] = 0;
        s.lethalProbitUpper[u] = probit + spread;
        if (s.lethalProbitUpper[u] > 10) s.lethalProbitUpper[u] = 9.9999;

        if (!limitsExist) {
            s.lethalLogLower[u] = UnavailableValue();
            s.lethalLogUpper[u] = UnavailableValue();
            s.lethalLogVariance[u] = UnavailableValue();
            s.lethalDoseLower[u] = UnavailableValue();
            s.lethalDoseUpper[u] = UnavailableValue();
            continue;
        }
        const LogDoseLimits limits = FiellerLimits(line, logDose);
        s.lethalLogLower[u] = limits.lower;
        s.lethalLogUpper[u] = limits.upper;
        // A variance of the log lethal dose read back from the upper limit; the
        // normal 1.959964 stays even when t is larger.
        const double upperSpread = (s.lethalLogUpper[u] - logDose) / kNormalFivePercentPoint;
        s.lethalLogVariance[u] = upperSpread * upperSpread;
        s.lethalDoseLower[u] = PowerOfTen(s.lethalLogLower[u]);
        s.lethalDoseUpper[u] = PowerOfTen(s.lethalLogUpper[u]);
    }
}

}  // namespace

RunResult FitClassicProbitLine(AnalysisState& s) {
    const int k = s.usedDoseCount;
    std::vector<ClassicRow> rows;
    for (int i = 1; i <= k; ++i)
        rows.push_back({s.logDose[i], s.sampleSize[i], s.correctedMortality[i]});
    const ClassicLine fit = FitClassicLine(rows, s.controlMortality, ClassicProbitFamily());
    for (int i = 1; i <= k && i <= static_cast<int>(fit.startValues.size()); ++i) {
        s.empiricalProbit[i] = fit.startValues[i - 1];
    }
    if (!fit.Fitted()) {
        return Stop(
            fit.stop == ClassicStop::IterationLimit ? RunOutcome::IterationLimit : RunOutcome::NoLine,
            StatusOf(fit, ResponseModel::Probit));
    }
    s.interceptA = fit.interceptA;
    s.slopeB = fit.slopeB;
    s.previousInterceptA = fit.previousInterceptA;
    s.previousSlopeB = fit.previousSlopeB;
    s.snw = fit.sums.snw;
    s.snwx = fit.sums.snwx;
    s.snwy = fit.sums.snwy;
    s.snwxy = fit.sums.snwxy;
    s.snwxx = fit.sums.snwxx;
    s.snwyy = fit.sums.snwyy;
    s.sxx = fit.sums.sxx;
    s.sxy = fit.sums.sxy;
    s.syy = fit.sums.syy;
    const int pass = fit.passes;

    // From the sums of the last pass: the heterogeneity chi-square, the slope
    // variance, and the log LD50 with its variance.
    const double a = s.interceptA;
    const double b = s.slopeB;
    s.chiSquare = s.syy - s.sxy * s.sxy / s.sxx;
    s.degreesOfFreedom = k - 2;
    s.slopeVariance = 1 / s.sxx;
    s.slopeStdError = std::sqrt(s.slopeVariance);
    const double m = (5 - a) / b;
    s.logLD50 = m;
    const double xBar = s.snwx / s.snw;
    s.logLD50Variance = ((m - xBar) * (m - xBar) / s.sxx + 1 / s.snw) / (b * b);
    s.logLD50StdError = std::sqrt(s.logLD50Variance);

    FiducialLimitsAndLethalDoses(s);
    RunResult completed;
    completed.passes = pass;
    return completed;
}

void CalculateCIforLogDoseTested(AnalysisState& s) {
    const LineEstimate line = LineOf(s);
    for (int i = 1; i <= s.usedDoseCount; ++i) {
        const double x = s.logDose[i];
        s.testedDose[i] = PowerOfTen(x);
        if (!(line.gValue < 1)) {
            s.doseLowerLimit[i] = UnavailableValue();
            s.doseUpperLimit[i] = UnavailableValue();
            continue;
        }
        const LogDoseLimits limits = FiellerLimits(line, x);
        s.doseLowerLimit[i] = PowerOfTen(limits.lower);
        s.doseUpperLimit[i] = PowerOfTen(limits.upper);
    }
}

RunResult RunAnalysis(AnalysisState& state, const std::vector<DoseRow>& rows, double doseCount) {
    if (rows.empty() || rows.size() > AnalysisState::DoseArray().size()) {
        return Stop(RunOutcome::DataError, FitStop::NoRows);
    }
    if (auto problem = ValidateDataset(rows)) {
        FitStatus refused;
        refused.stop = FitStop::BadRow;
        refused.row = *problem;
        return Stop(RunOutcome::DataError, refused);
    }

    AnalysisState work = state;
    const int lastRow = static_cast<int>(rows.size()) - 1;
    for (int i = 0; i <= lastRow; ++i) {
        work.dose[i] = work.datasetDose[i] = rows[i].dose;
        work.sampleSize[i] = work.datasetSampleSize[i] = rows[i].sampleSize;
        work.deadCount[i] = work.datasetDeadCount[i] = rows[i].deadCount;
    }
    work.datasetRowCount = lastRow + 1;
    work.doseCount = doseCount;

    // Abbott's correction for the control mortality c.
    work.controlDeadCount = RoundToInt32(work.deadCount[0]);
    work.correctedMortality[0] = 0;
    const double c = work.deadCount[0] / work.sampleSize[0];
    work.controlMortality = c;

    // Keep the treated rows whose corrected mortality is above 0 and not exactly 1,
    // moving them down in order; k <= i, so no unread row is overwritten.
    int k = 0;
    for (int i = 1; i <= lastRow; ++i) {
        const double p = work.deadCount[i] / work.sampleSize[i];
        const double corrected = (p - c) / (1 - c);
        if (corrected <= 0 || corrected == 1) continue;
        ++k;
        work.dose[k] = work.dose[i];
        work.sampleSize[k] = work.sampleSize[i];
        work.deadCount[k] = work.deadCount[i];
        work.correctedMortality[k] = corrected;
    }
    work.usedDoseCount = k;
    if (k < 3) return Stop(RunOutcome::TooFewDoses, FitStop::TooFewDoses);

    for (int i = 1; i <= k; ++i) work.logDose[i] = Log10ByNaturalLogs(work.dose[i]);
    bool allEqual = true;
    for (int i = 2; i <= k; ++i) allEqual = allEqual && work.logDose[i] == work.logDose[1];
    if (allEqual) {
        return Stop(RunOutcome::NoLine, FitStop::AllDosesEqual);
    }

    RunResult fit = FitClassicProbitLine(work);
    if (!fit.Completed()) return fit;
    CalculateCIforLogDoseTested(work);

    if (const FitStatus problem = KeyResultProblem(work); !problem.Ok()) {
        return Stop(RunOutcome::NoLine, problem);
    }
    MarkNonFiniteUnavailable(work);
    work.runCompleted = true;
    state = work;
    return fit;
}

std::vector<DoseRow> FileRows(const AnalysisState& state) {
    std::vector<DoseRow> rows;
    for (int i = 0; i < state.fileRowCount; ++i) {
        rows.push_back({state.fileDose[i], state.fileSampleSize[i], state.fileDeadCount[i]});
    }
    return rows;
}

std::vector<DoseRow> DatasetRows(const AnalysisState& state) {
    if (!state.runCompleted) return FileRows(state);
    std::vector<DoseRow> rows;
    for (int i = 0; i < state.datasetRowCount; ++i) {
        rows.push_back({state.datasetDose[i], state.datasetSampleSize[i], state.datasetDeadCount[i]});
    }
    return rows;
}

RunResult RunFileData(AnalysisState& state) {
    return RunAnalysis(state, FileRows(state), state.fileRowCount);
}
