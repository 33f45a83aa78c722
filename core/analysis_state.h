#pragma once

#include <array>
#include <string>

#include "core/critical_values.h"

// The one program-wide record that every window reads and Run writes.
//
// Row 0 of every per-row array is the control group. Per-dose arrays have 31
// slots; the lethal-dose arrays have 21 (the fiducial-limit ones 31), of which
// rows 1..17 are used. A completed Run replaces the whole record at once (it
// computes into a copy), so no window ever shows a mix of two analyses.
struct AnalysisState {
    using DoseArray = std::array<double, 31>;
    using LethalArray = std::array<double, 21>;

    // Dataset. After Run, slots 1..usedDoseCount hold the used rows, compacted.
    DoseArray dose{};
    DoseArray sampleSize{};
    DoseArray deadCount{};
    double doseCount = 0;       // rows including the control
    bool dataFromFile = false;  // set while Run analyses the rows of a data file
    std::string dataTitle;      // description field of the data file's head
    std::string dataFilePath;   // full path of the last data file read
    std::string fileStem;       // base path of the output files

    // The rows of the last data file read, kept apart from the dataset arrays
    // so that the compaction of one Run does not change what the next analyses.
    DoseArray fileDose{};
    DoseArray fileSampleSize{};
    DoseArray fileDeadCount{};
    int fileRowCount = 0;

    // The rows the last completed Run was given (row 0 the control), before its
    // selection dropped any: the data file of a save keeps them all, as typed.
    DoseArray datasetDose{};
    DoseArray datasetSampleSize{};
    DoseArray datasetDeadCount{};
    int datasetRowCount = 0;

    // Control group.
    double controlMortality = 0;
    int controlDeadCount = 0;

    // Regression set.
    int usedDoseCount = 0;
    DoseArray correctedMortality{};
    DoseArray logDose{};
    DoseArray empiricalProbit{};

    // Fit results.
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

    // Per-dose results, i = 1..usedDoseCount. The two dose limits are
    // unavailable (NaN) when g is 1 or more.
    DoseArray expectedProbit{};
    DoseArray expectedProbitVariance{};
    DoseArray probitLowerLimit{};
    DoseArray probitUpperLimit{};
    DoseArray doseLowerLimit{};
    DoseArray doseUpperLimit{};
    DoseArray testedDose{};

    // Lethal-dose table, rows 1..17; lethalDoseCount of them are listed. The
    // fiducial-limit columns are unavailable (NaN) when g is 1 or more.
    int lethalDoseCount = 15;
    LethalArray lethalPercent{};
    LethalArray lethalProbit{};
    LethalArray lethalLogDose{};
    LethalArray lethalDose{};
    LethalArray lethalProbitVariance{};
    LethalArray lethalProbitLower{};
    LethalArray lethalProbitUpper{};
    DoseArray lethalLogLower{};
    DoseArray lethalLogUpper{};
    DoseArray lethalLogVariance{};
    DoseArray lethalDoseLower{};
    DoseArray lethalDoseUpper{};

    // True once a Run has completed: the fit fields then belong to one analysis.
    bool runCompleted = false;

    AnalysisState();
};

// Row of the lethal-dose table for the 50 %, 90 %, 10 % and probit-9 doses.
inline constexpr int kLethalRowLD10 = 3;
inline constexpr int kLethalRowLD50 = 9;
inline constexpr int kLethalRowLD90 = 13;
inline constexpr int kLethalRowProbit9 = 17;
inline constexpr int kLethalRowsComputed = 17;
inline constexpr int kMaxFileRows = 21;  // the control and 20 treatments
inline constexpr int kMaxGridRows = 10;  // rows a user can type into the main window

// A fiducial limit that cannot exist for the last Run (g of 1 or more).
bool IsUnavailable(double value);
double UnavailableValue();

// Fiducial limits exist for the last completed Run.
bool FiducialLimitsAvailable(const AnalysisState& state);
