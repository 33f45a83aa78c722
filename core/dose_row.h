#pragma once

#include <optional>
#include <string>
#include <vector>

// One row of a dataset: row 0 is the untreated control, the others treatments.
struct DoseRow {
    double dose = 0;
    double sampleSize = 0;  // n, insects tested
    double deadCount = 0;   // r, insects dead
};

// The three values of a row.
enum class DoseRowValue { Dose, SampleSize, DeadCount };

// What is wrong with a dataset, for the user: the row (0 = control), the
// problem, and the value that has to change.
struct DatasetProblem {
    int row = 0;
    std::string text;  // e.g. "more dead (52) than tested (50)."
    DoseRowValue value = DoseRowValue::Dose;
};

// Checks the rows before a fit: n above 0, r from 0 to n, a treated dose above 0,
// not every control insect dead. The first problem found, in row order.
std::optional<DatasetProblem> ValidateDataset(const std::vector<DoseRow>& rows);

// "Row 3: more dead (52) than tested (50)." ("Row 0 (control): ..." for the control).
std::string FormatRowProblem(const DatasetProblem& problem);
