#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dose_row.h"

// One bioassay: the untreated control and the treated rows, any number of
// them, in the order given, with the data's description and where the data
// came from. How many rows the main window's grid (10) or a data file (the
// control and 20 treatments) holds is the window's and the reader's limit,
// not the dataset's.
struct Dataset {
    DoseRow control;
    std::vector<DoseRow> treated;
    std::string description;  // the data file's description line, or the words given to typed data
    std::string source;       // the data file's path; empty for data typed into the main window

    bool operator==(const Dataset&) const = default;
};

// The dataset of rows as the grid and the data files hold them, row 0 the
// control; no rows at all give a control of no insects, which
// ValidateDataset refuses.
Dataset DatasetOfRows(const std::vector<DoseRow>& rows, std::string description = {},
                      std::string source = {});

// The dataset's rows, the control first.
std::vector<DoseRow> RowsOf(const Dataset& dataset);

// Checks the rows before a fit: n above 0, r from 0 to n, a treated dose
// above 0, not every control insect dead. The first fault found, in row
// order (the control first).
std::optional<DatasetProblem> ValidateDataset(const Dataset& dataset);
