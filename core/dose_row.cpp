#include "core/dose_row.h"

#include "core/number_text.h"

std::optional<DatasetProblem> ValidateDataset(const std::vector<DoseRow>& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const DoseRow& row = rows[index];
        const int i = static_cast<int>(index);
        const std::string n = PlainNumberText(row.sampleSize);
        const std::string r = PlainNumberText(row.deadCount);
        if (row.sampleSize <= 0) {
            return DatasetProblem{i, "sample size n (" + n + ") must be above 0.",
                                  DoseRowValue::SampleSize};
        }
        if (row.deadCount < 0) {
            return DatasetProblem{i, "number dead r (" + r + ") cannot be negative.",
                                  DoseRowValue::DeadCount};
        }
        if (row.deadCount > row.sampleSize) {
            return DatasetProblem{i, "more dead (" + r + ") than tested (" + n + ").",
                                  DoseRowValue::DeadCount};
        }
        if (i > 0 && row.dose <= 0) {
            return DatasetProblem{
                i, "dose (" + PlainNumberText(row.dose) + ") must be above 0 in a treated row.",
                DoseRowValue::Dose};
        }
        if (i == 0 && row.deadCount == row.sampleSize) {
            return DatasetProblem{i,
                                  "every control insect is dead (" + r + " of " + n +
                                      "), so the control mortality of 1 leaves nothing to correct.",
                                  DoseRowValue::DeadCount};
        }
    }
    return std::nullopt;
}

std::string FormatRowProblem(const DatasetProblem& problem) {
    std::string text = "Row " + std::to_string(problem.row);
    if (problem.row == 0) text += " (control)";
    return text + ": " + problem.text;
}
