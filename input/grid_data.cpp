#include "input/grid_data.h"

#include <algorithm>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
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

// Reads rows 0..lastRow of the grid, each box as a whole number.
GridRead ReadRows(const std::vector<GridRowTexts>& grid, int lastRow) {
    GridRead read;
    for (int i = 0; i <= lastRow; ++i) {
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
        } boxes[] = {
            {.text = grid[i].dose, .name = "dose", .value = row.dose, .which = DoseRowValue::Dose},
            {.text = grid[i].sampleSize,
             .name = "n",
             .value = row.sampleSize,
             .which = DoseRowValue::SampleSize},
            {.text = grid[i].deadCount,
             .name = "r",
             .value = row.deadCount,
             .which = DoseRowValue::DeadCount}};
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
    return ReadRows(grid, std::max(lastRow, 0));
}

GridRead ReadTypedRows(const std::vector<GridRowTexts>& rows) {
    if (rows.size() > static_cast<std::size_t>(kMaxFileRows)) {
        GridRead read;
        read.error = "At most " + std::to_string(kMaxFileRows) +
                     " rows can be analysed: the control and " + std::to_string(kMaxFileRows - 1) +
                     " doses.";
        return read;
    }
    if (rows.empty()) {
        GridRead read;
        read.error = "Row 0 (control): dose is empty.";
        read.errorBox = GridBox{0, DoseRowValue::Dose};
        return read;
    }
    return ReadRows(rows, static_cast<int>(rows.size()) - 1);
}
