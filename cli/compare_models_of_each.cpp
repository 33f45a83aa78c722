#include "cli/compare_models_of_each.h"

#include <cstddef>
#include <vector>

#include "cli/file_results.h"
#include "cli/table_inputs.h"
#include "output/model_summary.h"

int CompareModelsOfEach(const BatchOptions& options, BatchOutput& output) {
    int status = 0;
    const NaturalMortality natural = options.natural.value_or(NaturalMortality::Fixed);
    if (options.summary && !output.Write(ModelsComparisonTableHeader())) return status;
    bool first = true;
    ForEachFile(
        options,
        [&](std::size_t index) {
            FileOutcome outcome;
            const AnalysedFile file = AnalyseInput(options, index);
            std::vector<ModelFit> fits;
            if (file.HasDataset()) {
                fits = FitEveryModel(file.dataset, natural);
            } else {
                outcome.errors = ProblemMessage(file);
                outcome.failed = true;
            }
            for (const ModelFit& fit : fits) {
                if (fit.Fitted()) continue;
                outcome.errors += FitProblemMessage(file, fit);
                outcome.failed = true;
            }
            if (options.summary) {
                outcome.text = ModelsComparisonTableRecords(file, fits);
            } else if (file.HasDataset()) {
                outcome.text = FileHead(file) + FormatModelsComparison(fits);
            }
            return outcome;
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            if (!options.summary && !outcome.text.empty()) {
                if (!first) outcome.text.insert(0, "\n");
                first = false;
            }
            return output.Print(outcome);
        });
    return status;
}
