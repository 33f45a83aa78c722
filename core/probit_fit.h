#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "core/dose_row.h"
#include "core/fit_status.h"

// How a Run ended. Only Completed changes the analysis state.
enum class RunOutcome {
    Completed,
    DataError,       // the rows cannot be analysed (message names the row)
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

// Run on a dataset: rows 0..rows.size()-1 (row 0 the control) with the number of
// doses as typed (or as read from a file). Validates, corrects every treated row
// for the control mortality by Abbott's formula, keeps the rows whose corrected
// mortality lies strictly between 0 and 1, fits the probit line and computes
// the fiducial limits and the lethal-dose table. Everything is computed into a
// copy of `state` that replaces it only when the Run completes. A result beyond
// the range of numbers (the lethal doses of a very flat line) is unavailable;
// only a, b, chi-square and LD50 must be numbers for the Run to complete.
RunResult RunAnalysis(AnalysisState& state, const std::vector<DoseRow>& rows, double doseCount);

// Run on the rows of the last data file read (kept apart from the dataset arrays,
// so repeated Runs analyse the same rows).
RunResult RunFileData(AnalysisState& state);

// The rows of the last data file read, in file order.
std::vector<DoseRow> FileRows(const AnalysisState& state);

// The rows of the state's dataset as given, row 0 the control: those its
// completed Run was given, or, when no Run has completed, those of the data
// file last read (a file whose Run stopped). Empty when there are none.
std::vector<DoseRow> DatasetRows(const AnalysisState& state);

// The classic probit line (FitClassicLine) of the used doses already in
// `state` (usedDoseCount, logDose, correctedMortality, sampleSize,
// controlMortality), then the heterogeneity test, g, the per-dose probit
// limits and the lethal-dose table. With g of 1 or more the fiducial limits
// are set unavailable. On a stop the state is left partly written;
// RunAnalysis discards it.
RunResult FitClassicProbitLine(AnalysisState& state);

// Tested doses and, when g < 1, the fiducial limits of the dose that gives each
// used dose's expected probit (unavailable otherwise).
void CalculateCIforLogDoseTested(AnalysisState& state);
