#include "core/dose_row.h"

std::optional<DatasetProblem> ValidateDataset(const std::vector<DoseRow>& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const DoseRow& row = rows[index];
        const int i = static_cast<int>(index);
        const auto fault = [&](RowFault what, DoseRowValue value) {
            return DatasetProblem{i, what, value, row};
        };
        if (row.sampleSize <= 0)
            return fault(RowFault::SampleSizeNotAboveZero, DoseRowValue::SampleSize);
        if (row.deadCount < 0) return fault(RowFault::NegativeDeadCount, DoseRowValue::DeadCount);
        if (row.deadCount > row.sampleSize)
            return fault(RowFault::MoreDeadThanTested, DoseRowValue::DeadCount);
        if (i > 0 && row.dose <= 0) return fault(RowFault::DoseNotAboveZero, DoseRowValue::Dose);
        if (i == 0 && row.deadCount == row.sampleSize) {
            return fault(RowFault::EveryControlInsectDead, DoseRowValue::DeadCount);
        }
    }
    return std::nullopt;
}
