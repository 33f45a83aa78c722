#pragma once

#include "core/dose_row.h"
#include "core/response_model.h"

// Why a fit gave no line, as a value: the stop and the values its message
// needs. The words are made by the layer that shows them (output/status_text.h).

// Why a maximum-likelihood fit of lines (FitLines) has no estimates.
enum class LineFitStop {
    None,
    NoDataset,                   // no dataset was given
    AllDosesEqual,               // all doses of a line are equal
    NoDeathsBeyondNatural,       // no dose killed more than the natural mortality explains
    EveryDoseKilledAll,          // every dose killed every insect
    SeparatedRising,             // the doses that killed all lie above those that killed none
    SeparatedFalling,            // ... below them
    StartNotEvaluable,           // the likelihood is not a number at the starting line
    NotConverged,                // no convergence within kMaxLikelihoodIterations steps
    Singular,                    // the information matrix is singular
    NoBetterLine,                // no step found a better line
    RunsAway,                    // the line runs to 0 % or 100 % at every dose but one
    NaturalMortalityOnBoundary,  // the estimate of the natural mortality reached 0
};

// The results without which a Run has nothing to show.
enum class KeyResult { Intercept, Slope, ChiSquare, LogLD50 };

// Why the Run, or a fit of a dataset's line, stopped.
enum class FitStop {
    None,
    NoRows,                   // no rows at all
    BadRow,                   // a row cannot be analysed: `row`
    TooFewDoses,              // fewer than 3 treated rows between 0 % and 100 % corrected mortality
    AllDosesEqual,            // the usable doses are all equal
    NoFiniteLine,             // pass `pass` of the classic fit gave no finite line
    ZeroSlope,                // the classic fit's slope came out exactly 0
    IterationLimit,           // the classic fit did not settle within `pass` passes
    KeyResultNotFinite,       // `key` is not a finite number
    LethalDose50BeyondRange,  // the LD50 is 10 to the power `value`, beyond the range of numbers
    ClassicFitCannotEstimateNaturalMortality,  // the choice: a classic fit with c estimated
    ProfileLimitsNeedMaximumLikelihood,  // the choice: a classic fit with profile-likelihood limits
    RunStopped,        // a classic fit of data on which the Run stopped: `runStop`, with its values
    LikelihoodFailed,  // the maximum-likelihood fit failed: `likelihood`
    FewerRowsThanParameters,  // `rows` rows for `parameters` parameters
    NoProperMaximum,          // the information matrix is not positive definite
};

struct FitStatus {
    FitStop stop = FitStop::None;
    // The model of a classic fit that stopped: the Run's own words are the
    // probit's, the others' name their model.
    ResponseModel model = ResponseModel::Probit;
    int pass = 0;
    double value = 0;
    KeyResult key = KeyResult::Intercept;
    DatasetProblem row;
    LineFitStop likelihood = LineFitStop::None;
    int rows = 0;
    int parameters = 0;
    // RunStopped: why the Run stopped (the values above are its values).
    FitStop runStop = FitStop::None;

    bool Ok() const { return stop == FitStop::None; }
};

// The status of a stop that needs no values.
inline FitStatus StatusOfStop(FitStop stop) {
    FitStatus status;
    status.stop = stop;
    return status;
}

// The status of a Run's stop as the stop of a classic fit that needed the Run.
inline FitStatus RunStoppedStatus(FitStatus run) {
    run.runStop = run.stop;
    run.stop = FitStop::RunStopped;
    return run;
}

// The Run's own status from the status of its fit (FitModel with the Run's
// choice), which gives the Run's stop as RunStopped.
inline FitStatus RunOwnStatus(FitStatus fit) {
    if (fit.stop == FitStop::RunStopped) fit.stop = fit.runStop;
    return fit;
}
