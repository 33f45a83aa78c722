#include "core/analysis_state.h"

#include "core/number_text.h"

AnalysisState::AnalysisState()
    : dose(1),
      sampleSize(1),
      deadCount(1),
      correctedMortality(1),
      logDose(1),
      empiricalProbit(1),
      expectedProbit(1),
      expectedProbitVariance(1),
      probitLowerLimit(1),
      probitUpperLimit(1),
      doseLowerLimit(1),
      doseUpperLimit(1),
      testedDose(1) {
    for (std::vector<double>* column :
         {&lethalPercent, &lethalProbit, &lethalLogDose, &lethalDose, &lethalProbitVariance,
          &lethalProbitLower, &lethalProbitUpper, &lethalLogLower, &lethalLogUpper, &lethalLogVariance,
          &lethalDoseLower, &lethalDoseUpper}) {
        column->assign(kLethalRowsComputed + 1, 0);
    }
    run.status = StatusOfStop(FitStop::NoRows);
}

void ShowRun(AnalysisState& s, const Dataset& dataset, const ModelFit& run) {
    s.runCompleted = true;
    s.dataset = dataset;
    s.run = run;

    const std::vector<DoseRow> rows = RowsOf(dataset);
    s.datasetRowCount = static_cast<int>(rows.size());
    s.datasetDose.clear();
    s.datasetSampleSize.clear();
    s.datasetDeadCount.clear();
    for (const DoseRow& row : rows) {
        s.datasetDose.push_back(row.dose);
        s.datasetSampleSize.push_back(row.sampleSize);
        s.datasetDeadCount.push_back(row.deadCount);
    }

    const int k = static_cast<int>(run.rows.size());
    s.usedDoseCount = k;
    s.controlMortality = run.naturalMortality;
    s.controlDeadCount = RoundToInt32(dataset.control.deadCount);
    for (std::vector<double>* column :
         {&s.dose, &s.sampleSize, &s.deadCount, &s.correctedMortality, &s.logDose, &s.empiricalProbit,
          &s.expectedProbit, &s.expectedProbitVariance, &s.probitLowerLimit, &s.probitUpperLimit,
          &s.doseLowerLimit, &s.doseUpperLimit, &s.testedDose}) {
        column->assign(k + 1, 0);
    }
    s.dose[0] = dataset.control.dose;
    s.sampleSize[0] = dataset.control.sampleSize;
    s.deadCount[0] = dataset.control.deadCount;
    for (int i = 1; i <= k; ++i) {
        const UsedRow& used = run.rows[i - 1];
        s.dose[i] = used.row.dose;
        s.sampleSize[i] = used.row.sampleSize;
        s.deadCount[i] = used.row.deadCount;
        s.correctedMortality[i] = used.correctedMortality;
        s.logDose[i] = used.logDose;
        s.empiricalProbit[i] = used.empiricalValue;
        const DoseLimits limits = UsedDoseLimits(run, i - 1);
        s.expectedProbit[i] = limits.expected;
        s.expectedProbitVariance[i] = limits.variance;
        s.probitLowerLimit[i] = limits.lower;
        s.probitUpperLimit[i] = limits.upper;
        s.testedDose[i] = limits.testedDose;
        s.doseLowerLimit[i] = limits.doseLower;
        s.doseUpperLimit[i] = limits.doseUpper;
    }

    s.interceptA = run.line.interceptA;
    s.slopeB = run.line.slopeB;
    s.previousInterceptA = run.previousInterceptA;
    s.previousSlopeB = run.previousSlopeB;
    s.snw = AvailableOrNot(run.sums.snw);
    s.snwx = AvailableOrNot(run.sums.snwx);
    s.snwy = AvailableOrNot(run.sums.snwy);
    s.snwxy = AvailableOrNot(run.sums.snwxy);
    s.snwxx = AvailableOrNot(run.sums.snwxx);
    s.snwyy = AvailableOrNot(run.sums.snwyy);
    s.sxx = AvailableOrNot(run.sums.sxx);
    s.sxy = AvailableOrNot(run.sums.sxy);
    s.syy = AvailableOrNot(run.sums.syy);
    s.chiSquare = run.chiSquare;
    s.degreesOfFreedom = run.line.degreesOfFreedom;
    s.slopeVariance = run.slopeVariance;
    s.slopeStdError = run.slopeStdError;
    s.logLD50 = run.logLD50;
    s.logLD50Variance = run.logLD50Variance;
    s.logLD50StdError = run.logLD50StdError;
    s.heterogeneityFactor = run.line.heterogeneityFactor;
    s.tValue = run.line.tValue;
    s.gValue = run.line.gValue;

    for (int u = 1; u <= kLethalRowsComputed; ++u) {
        const LethalDoseRow row = LethalDoseTableRow(run, u - 1);
        s.lethalPercent[u] = row.percent;
        s.lethalProbit[u] = row.probit;
        s.lethalLogDose[u] = row.logDose;
        s.lethalDose[u] = row.dose;
        s.lethalProbitVariance[u] = row.probitVariance;
        s.lethalProbitLower[u] = row.probitLower;
        s.lethalProbitUpper[u] = row.probitUpper;
        s.lethalLogLower[u] = row.logLower;
        s.lethalLogUpper[u] = row.logUpper;
        s.lethalLogVariance[u] = row.logVariance;
        s.lethalDoseLower[u] = row.doseLower;
        s.lethalDoseUpper[u] = row.doseUpper;
    }
}

bool FiducialLimitsAvailable(const AnalysisState& state) {
    return state.runCompleted && state.gValue < 1;
}
