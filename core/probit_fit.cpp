#include "core/probit_fit.h"

namespace {

RunOutcome OutcomeOf(FitStop stop) {
    switch (stop) {
    case FitStop::None:
        return RunOutcome::Completed;
    case FitStop::NoRows:
    case FitStop::BadRow:
        return RunOutcome::DataError;
    case FitStop::TooFewDoses:
        return RunOutcome::TooFewDoses;
    case FitStop::IterationLimit:
        return RunOutcome::IterationLimit;
    default:
        return RunOutcome::NoLine;
    }
}

RunResult RunOn(AnalysisState& state, const Dataset& dataset, double doseCount) {
    const ModelFit fit = FitModel(dataset, {});
    RunResult result;
    // A Run that stops stops every classic fit; here it is the Run's own stop.
    result.status = fit.status;
    if (result.status.stop == FitStop::RunStopped) result.status.stop = result.status.runStop;
    result.outcome = OutcomeOf(result.status.stop);
    if (!result.Completed()) return result;
    result.passes = fit.passes;
    ShowRun(state, dataset, fit);
    state.doseCount = doseCount;
    return result;
}

}  // namespace

RunResult RunAnalysis(AnalysisState& state, const std::vector<DoseRow>& rows, double doseCount) {
    if (rows.empty()) {
        RunResult none;
        none.outcome = RunOutcome::DataError;
        none.status.stop = FitStop::NoRows;
        return none;
    }
    return RunOn(state, DatasetOfRows(rows), doseCount);
}

RunResult RunFileData(AnalysisState& state) {
    if (state.fileRows.empty()) return RunAnalysis(state, {}, 0);
    return RunOn(state, DatasetOfRows(state.fileRows, state.dataTitle, state.dataFilePath),
                 static_cast<double>(state.fileRows.size()));
}

std::vector<DoseRow> FileRows(const AnalysisState& state) {
    return state.fileRows;
}

std::vector<DoseRow> DatasetRows(const AnalysisState& state) {
    return state.runCompleted ? RowsOf(state.dataset) : state.fileRows;
}
