#pragma once

#include <string>
#include <vector>

#include "core/dose_row.h"

// The texts of one row of the main window's grid: dose, n and r.
struct GridRowTexts {
    std::string dose;
    std::string sampleSize;
    std::string deadCount;
};

struct GridRead {
    std::vector<DoseRow> rows;
    std::string error;  // for the user, naming the row and the box; empty when read

    bool Ok() const { return error.empty(); }
};

// Last grid row that a number of doses selects: doseCount - 1 rounded, halves to even.
int LastGridRow(double doseCount);

// Reads rows 0..LastGridRow(doseCount) of the grid for a Run. Every value must be
// a number as a whole ("2,6" and "12abc" are refused, never read as 2 or 12), and
// the number of doses must select rows that the grid shows (4 to 10).
GridRead ReadGridRows(const std::vector<GridRowTexts>& grid, double doseCount);
