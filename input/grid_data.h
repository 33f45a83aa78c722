#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dose_row.h"

// Rows a user can type into the main window's grid: the window's limit, not
// the dataset's.
inline constexpr int kMaxGridRows = 10;

// The texts of one row of the main window's grid: dose, n and r.
struct GridRowTexts {
    std::string dose;
    std::string sampleSize;
    std::string deadCount;
};

// A box of the grid: its row and which of the row's three values it holds.
struct GridBox {
    int row = 0;
    DoseRowValue value = DoseRowValue::Dose;
};

struct GridRead {
    std::vector<DoseRow> rows;
    std::string error;                // for the user, naming the row and the box; empty when read
    std::optional<GridBox> errorBox;  // the box the error names

    bool Ok() const { return error.empty(); }
};

// Last grid row that a number of doses selects: doseCount - 1 rounded, halves to even.
int LastGridRow(double doseCount);

// The rows a number of doses selects end at row 9 at the latest, the last row a
// user can type into.
bool GridHoldsRows(double doseCount);

// Reads row 0 (the control), then rows 1..LastGridRow(doseCount), of the grid
// for a Run; a number of doses of 3.5 reads rows 0 to 2, one of 10.4 rows 0 to
// 9. Every value must be a number as a whole ("2,6" and "12abc" are refused,
// never read as 2 or 12). A number of doses whose rows run past row 9 is refused.
GridRead ReadGridRows(const std::vector<GridRowTexts>& grid, double doseCount);

// Reads every row given, row 0 the control, as ReadGridRows reads the rows it
// selects, for a grid that holds a row for every dose a data file can have
// (the web page's): at most kMaxFileRows rows are read, and more are refused.
GridRead ReadTypedRows(const std::vector<GridRowTexts>& rows);
