#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model_fit.h"
#include "input/data_file_reader.h"
#include "input/grid_data.h"

// The texts of the results table window: the summary of the probit line and of
// the lethal doses, and one row per used dose below the control row. The
// window only shows them; every number comes from a completed Run, the Run's
// fit.

// Rows the table can hold: the control and up to 20 used doses of a data file.
inline constexpr int kResultsTableRows = kMaxFileRows;
// Rows 1..10 stand on the window whether used or not; the rest only when used.
inline constexpr int kResultsTableFixedRows = kMaxGridRows;

// The columns of the table.
inline constexpr int kResultsTableColumns = 10;

// The boxes of one row of the table, left to right.
struct ResultsTableRow {
    std::string dose;
    std::string logDose;
    std::string sampleSize;
    std::string deadCount;
    std::string mortality;           // percent with 2 decimals
    std::string correctedMortality;  // percent with 2 decimals
    std::string probit;              // 4 decimals
    std::string expectedProbit;      // 4 decimals
    std::string probitLower;         // 4 decimals
    std::string probitUpper;         // 4 decimals

    bool operator==(const ResultsTableRow&) const = default;
};

// A row's texts in the order of the table's columns.
std::array<std::string, kResultsTableColumns> ResultsTableCells(const ResultsTableRow& row);

// The control row as the main window's grid holds it (row 0).
struct ControlRowTexts {
    std::string_view dose;
    std::string_view sampleSize;
    std::string_view deadCount;
};

struct ResultsTableTexts {
    std::string summary;  // twelve lines separated by '\n'
    // rows[0] is the control; rows[i] for i = 1..usedDoseCount the used doses;
    // the other rows up to kResultsTableRows - 1 are empty.
    std::vector<ResultsTableRow> rows;
    int usedDoseCount = 0;
};

// A lethal dose of the summary with its 95 % fiducial limits.
struct SummaryDose {
    double dose = 0;
    double lower = 0;
    double upper = 0;
};

// The numbers of the summary: the regression equation, chi-square, slope,
// log(LD50), LD50 and the dose at probit 9 with their fiducial limits.
struct ResultsSummary {
    double interceptA = 0;
    double slopeB = 0;
    double chiSquare = 0;
    double slopeVariance = 0;
    double slopeStdError = 0;
    double logLD50 = 0;
    double logLD50StdError = 0;
    double logLD50Variance = 0;
    SummaryDose ld50;
    SummaryDose probit9;  // the last row of the lethal-dose table
};

ResultsSummary ResultsSummaryOf(const ModelFit& run);

// The summary's twelve lines; numbers as plain number text, unrounded
// ("Unavailable" where a value cannot exist).
std::string ResultsSummaryText(const ResultsSummary& summary);

// The boxes of a used dose's row: the row the Run kept and the limits at its
// dose (UsedDoseLimits).
ResultsTableRow ResultsTableRowOf(const UsedRow& used, const DoseLimits& limits);

// Everything the window shows after a completed Run. The control row shows the
// numbers at the start of the main window's row-0 boxes.
ResultsTableTexts ResultsTableTextsOf(const ModelFit& run, const ControlRowTexts& control);
