#include "cli/call_workbook.h"

#include "cli/table_inputs.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"
#include "output/input_files.h"
#include "output/result_workbook.h"
#include "output/xlsx_workbook.h"

namespace {

ResultDataset ResultOf(const BatchOptions& options, const AnalysedFile& file) {
    ResultDataset result;
    result.label = file.path;
    result.dataset = file.dataset;
    result.fit = options.ChoiceGiven() ? FitModel(file.dataset, options.Choice()) : file.run;
    if (const TableInput* input = TableDatasetNamed(options, file.path)) {
        result.population = input->population;
        result.insecticide = input->insecticide;
        result.replicates = input->replicates;
    }
    return result;
}

}  // namespace

bool WriteCallWorkbook(const BatchOptions& options, BatchOutput& output) {
    ComparisonResults results;
    results.choice = options.Choice();
    results.measure = options.measure.value_or(DoseMeasure::Dose);
    results.levels = options.levels.value_or(options.compare ? std::vector<double>{10, 50, 90}
                                                             : std::vector<double>{50, 90});
    InputFiles inputs("a data file or the table of this call");
    inputs.Add(options.table);
    const auto add = [&](const AnalysedFile& file) {
        if (!options.tableInputs) inputs.Add(file.path);
        if (file.HasDataset()) results.datasets.push_back(ResultOf(options, file));
    };
    if (options.compare) {
        const AnalysedFile reference = AnalyseNamed(options, options.reference);
        if (!options.tableInputs || !TableDatasetNamed(options, options.reference))
            inputs.Add(options.reference);
        if (!reference.HasDataset()) return false;  // the comparison has said why
        results.datasets.push_back(ResultOf(options, reference));
        results.reference = 0;
    }
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        add(AnalyseInput(options, i));
    }
    // The synergism ratios of the comparison's pairs (--synergist, or a
    // table's names).
    for (ResultDataset& with : results.datasets) {
        const std::string without = options.WithoutSynergistOf(with.label);
        for (std::size_t i = 0; !without.empty() && i < results.datasets.size(); ++i) {
            if (results.datasets[i].label == without) {
                with.withoutSynergist = static_cast<int>(i);
                break;
            }
        }
    }
    StrainTests tests;
    const bool tested = options.compare && results.datasets.size() >= 2 &&
                        static_cast<int>(results.datasets.size()) <= kMaxStrains;
    if (tested) {
        std::vector<Dataset> datasets;
        for (const ResultDataset& dataset : results.datasets) datasets.push_back(dataset.dataset);
        tests = TestStrains(datasets, 0, results.choice);
        results.tests = &tests;
    }
    const std::string problem =
        SaveResultSheets(options.xlsx, ResultSheets(results), options.csvSheets, &inputs);
    if (!problem.empty()) {
        output.Message("probit-batch: " + problem + "\n");
        return false;
    }
    return true;
}
