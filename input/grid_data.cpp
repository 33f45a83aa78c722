#include "input/grid_data.h"

#include <algorithm>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"

int LastGridRow(double doseCount) {
    return RoundToInt32(doseCount - 1);
}

namespace {

// Reads one box as a number, or describes why it is not one.
bool ReadBox(const std::string& text, int row, const char* name, double& value, std::string& error) {
    const StrictNumber number = ParseStrictNumber(text);
    if (number.value) {
        value = *number.value;
        return true;
    }
    std::string prefix = "Row " + std::to_string(row) + (row == 0 ? " (control)" : "") + ": ";
    switch (number.problem) {
    case NumberProblem::Empty:
        error = prefix + name + " is empty.";
        break;
    case NumberProblem::OutOfRange:
        error = prefix + name + " " + Quoted(text) + " " + kOutOfRangeWords;
        break;
    case NumberProblem::DecimalComma:
        error =
            prefix + name + " " + Quoted(text) + " is not a number; use a point as decimal separator.";
        break;
    default:
        error = prefix + name + " " + Quoted(text) + " is not a number.";
        break;
    }
    return false;
}

}  // namespace

bool GridHoldsRows(double doseCount) {
    return LastGridRow(doseCount) < kMaxGridRows;
}

GridRead ReadGridRows(const std::vector<GridRowTexts>& grid, double doseCount) {
    GridRead read;
    const int lastRow = LastGridRow(doseCount);
    if (!GridHoldsRows(doseCount)) {
        read.error = "The number of doses (" + PlainNumberText(doseCount) + ") selects rows 0 to " +
                     std::to_string(lastRow) + ", but the grid holds rows 0 to " +
                     std::to_string(kMaxGridRows - 1) + " only. Enter " + std::to_string(kMaxGridRows) +
                     " doses or fewer and press Enter, or read the data from a data file.";
        return read;
    }
    // Row 0, the control, is always read; then rows 1 up to the last selected.
    for (int i = 0; i <= std::max(lastRow, 0); ++i) {
        if (i >= static_cast<int>(grid.size())) {
            read.error = "The grid has no row " + std::to_string(i) + ".";
            read.rows.clear();
            return read;
        }
        DoseRow row;
        const struct {
            const std::string& text;
            const char* name;
            double& value;
            DoseRowValue which;
        } boxes[] = {{grid[i].dose, "dose", row.dose, DoseRowValue::Dose},
                     {grid[i].sampleSize, "n", row.sampleSize, DoseRowValue::SampleSize},
                     {grid[i].deadCount, "r", row.deadCount, DoseRowValue::DeadCount}};
        for (const auto& box : boxes) {
            if (!ReadBox(box.text, i, box.name, box.value, read.error)) {
                read.rows.clear();
                read.errorBox = GridBox{i, box.which};
                return read;
            }
        }
        read.rows.push_back(row);
    }
    return read;
}
