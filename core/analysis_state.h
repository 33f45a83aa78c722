#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/lethal_dose_table.h"
#include "core/model_fit.h"
#include "core/unavailable.h"

// A transitional adapter for the layers above core, until they take Dataset
// and ModelFit themselves: the data the main window and probit-batch hold,
// and their last completed Run in the flat form the windows, the saved files
// and the summaries were written against. The core itself never reads it.
//
// The Run's fields are filled from its dataset and fit by ShowRun alone, in
// one step, so no window ever shows a mix of two analyses: row 0 of every
// per-row vector is the control and rows 1..usedDoseCount the used rows (the
// rows of run.rows); the lethal-dose vectors hold rows 1..17, the rows of
// kLethalDoseTable. Before a Run they hold the control's slot and the
// table's rows, all 0.
struct AnalysisState {
    // The data read and typed, as the reader and the main window leave them.
    std::vector<DoseRow> fileRows;  // the rows of the last data file read, row 0 the control
    double doseCount = 0;           // rows including the control, as typed or read
    bool dataFromFile = false;      // set while Run analyses the rows of a data file
    std::string dataTitle;          // description field of the data file's head
    std::string dataFilePath;       // full path of the last data file read
    std::string fileStem;           // base path of the output files

    // True once a Run has completed: the fields below then belong to one analysis.
    bool runCompleted = false;
    // The last completed Run: the dataset it was given and its fit (FitModel
    // of the Run's choice).
    Dataset dataset;
    ModelFit run;

    // The dataset's rows, row 0 the control, before the Run's selection
    // dropped any: the data file of a save keeps them all, as typed.
    std::vector<double> datasetDose, datasetSampleSize, datasetDeadCount;
    int datasetRowCount = 0;

    // The control and the used rows, row 0 the control.
    std::vector<double> dose, sampleSize, deadCount;
    double controlMortality = 0;
    int controlDeadCount = 0;
    int usedDoseCount = 0;
    std::vector<double> correctedMortality, logDose, empiricalProbit;

    // The fit.
    double interceptA = 0;
    double slopeB = 0;
    double previousInterceptA = 0;
    double previousSlopeB = 0;
    double snw = 0, snwx = 0, snwy = 0, snwxy = 0, snwxx = 0, snwyy = 0;
    double sxx = 0, sxy = 0, syy = 0;
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double slopeVariance = 0;
    double slopeStdError = 0;
    double logLD50 = 0;
    double logLD50Variance = 0;
    double logLD50StdError = 0;
    double heterogeneityFactor = 0;
    double tValue = 0;
    double gValue = 0;

    // Each used row's UsedDoseLimits, i = 1..usedDoseCount.
    std::vector<double> expectedProbit, expectedProbitVariance, probitLowerLimit, probitUpperLimit;
    std::vector<double> doseLowerLimit, doseUpperLimit, testedDose;

    // The lethal-dose table's rows (LethalDoseTableRow), u = 1..17, of which
    // the first lethalDoseCount are listed.
    int lethalDoseCount = kLethalDoseLevelsListed;
    std::vector<double> lethalPercent, lethalProbit, lethalLogDose, lethalDose, lethalProbitVariance,
        lethalProbitLower, lethalProbitUpper, lethalLogLower, lethalLogUpper, lethalLogVariance,
        lethalDoseLower, lethalDoseUpper;

    AnalysisState();
};

// The adapter's rows of the lethal-dose table for the 10 %, 50 %, 90 % and
// probit-9 doses, and the number of its rows.
inline constexpr int kLethalRowLD10 = 3;
inline constexpr int kLethalRowLD50 = 9;
inline constexpr int kLethalRowLD90 = 13;
inline constexpr int kLethalRowProbit9 = 17;
inline constexpr int kLethalRowsComputed = static_cast<int>(kLethalDoseTable.size());

// Makes `run`, the completed fit of `dataset` by the Run's choice, the
// state's last Run, every field of the Run filled from the two; the data read
// and typed stay. A result that is not a finite number is unavailable (NaN).
void ShowRun(AnalysisState& state, const Dataset& dataset, const ModelFit& run);

// Fiducial limits exist for the last completed Run.
bool FiducialLimitsAvailable(const AnalysisState& state);
