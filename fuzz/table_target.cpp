#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/dataset.h"
#include "core/model_fit.h"
#include "input/table_datasets.h"
#include "input/table_file.h"
#include "output/result_workbook.h"

namespace {

// A message shows a value from the file escaped: no control character.
bool Printable(std::string_view text) {
    for (const unsigned char c : text) {
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

// Any bytes as a table (CSV, TSV, XLSX or ODS by their content): refused
// with a message free of control characters, or read into at most 1,000
// datasets of at most 200 rows, each a dataset the fits take, every refused
// cell's words free of control characters; the sheets of results of the
// first datasets can be made.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TableFileRead file =
        ParseTableFile(std::string_view(reinterpret_cast<const char*>(data), size), "table");
    if (!file.Ok()) {
        if (!Printable(file.error)) std::abort();
        return 0;
    }
    const TableRead read = ReadGridDatasets(file.grid, "");
    if (!Printable(read.error)) std::abort();
    if (read.datasets.size() > static_cast<std::size_t>(kMostTableDatasets)) std::abort();
    for (const RefusedDataset& refused : read.refused) {
        for (const std::string& problem : refused.problems) {
            if (!Printable(problem)) std::abort();
        }
    }
    ComparisonResults results;
    results.levels = {50, 90};
    for (const TableDataset& dataset : read.datasets) {
        if (dataset.rows.size() > static_cast<std::size_t>(kMostDatasetRows)) std::abort();
        const Dataset bioassay = DatasetOf(dataset, ReplicateRule::Separate, "table");
        if (ValidateDataset(bioassay)) std::abort();
        if (results.datasets.size() < 3) {
            results.datasets.push_back({dataset.label, dataset.population, dataset.insecticide, bioassay,
                                        FitModel(bioassay), TestReplicateAgreement(BatchesOf(dataset))});
        }
    }
    results.reference = results.datasets.empty() ? -1 : 0;
    for (const ResultSheet& sheet : ResultSheets(results)) SheetCsv(sheet);
    return 0;
}
