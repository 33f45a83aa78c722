#pragma once

#include <vector>

#include "core/analysis_state.h"
#include "core/dataset.h"
#include "core/fit_status.h"

// Run on the transitional AnalysisState (see core/analysis_state.h): the Run's
// fit, FitModel of the dataset with the default choice, made the state's last
// Run when it completes.

// How a Run ended. Only Completed changes the analysis state.
enum class RunOutcome {
    Completed,
    DataError,       // the rows cannot be analysed (the status names the row)
    TooFewDoses,     // fewer than 3 usable treated rows
    IterationLimit,  // no convergence within the pass limit
    NoLine,          // no finite probit line (equal doses, zero slope, overflow)
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Completed;
    FitStatus status;  // why the Run stopped, with the row at fault for DataError; Ok when completed
    int passes = 0;    // passes of the weighted regression

    bool Completed() const { return outcome == RunOutcome::Completed; }
};

// Run on a dataset given as rows 0..rows.size()-1 (row 0 the control) with the
// number of doses as typed (or as read from a file); the state changes only
// when the Run completes (ShowRun), and then holds `doseCount`.
RunResult RunAnalysis(AnalysisState& state, const std::vector<DoseRow>& rows, double doseCount);

// Run on the rows of the last data file read (kept apart from the Run's
// fields, so repeated Runs analyse the same rows), with the file's
// description and path.
RunResult RunFileData(AnalysisState& state);

// The rows of the last data file read, in file order.
std::vector<DoseRow> FileRows(const AnalysisState& state);

// The rows of the state's dataset as given, row 0 the control: those its
// completed Run was given, or, when no Run has completed, those of the data
// file last read (a file whose Run stopped). Empty when there are none.
std::vector<DoseRow> DatasetRows(const AnalysisState& state);
