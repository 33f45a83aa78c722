#include "core/dataset.h"

Dataset DatasetOfRows(const std::vector<DoseRow>& rows, std::string description, std::string source) {
    Dataset dataset;
    if (!rows.empty()) {
        dataset.control = rows.front();
        dataset.treated.assign(rows.begin() + 1, rows.end());
    }
    dataset.description = std::move(description);
    dataset.source = std::move(source);
    return dataset;
}

std::vector<DoseRow> RowsOf(const Dataset& dataset) {
    std::vector<DoseRow> rows = {dataset.control};
    rows.insert(rows.end(), dataset.treated.begin(), dataset.treated.end());
    return rows;
}

std::optional<DatasetProblem> ValidateDataset(const Dataset& dataset) {
    const std::vector<DoseRow> rows = RowsOf(dataset);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const DoseRow& row = rows[index];
        const int i = static_cast<int>(index);
        const auto fault = [&](RowFault what, DoseRowValue value) {
            return DatasetProblem{.row = i, .fault = what, .value = value, .values = row};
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
