#include "cli/summarise_each.h"

#include <cstddef>
#include <vector>

#include "cli/file_results.h"
#include "cli/table_inputs.h"
#include "output/model_summary.h"
#include "output/summary_table.h"

int SummariseEach(const BatchOptions& options, BatchOutput& output) {
    int status = 0;
    const std::vector<double>& levels = options.levels.value_or(kSummaryLevels);
    // The conventions' columns last, when one is given.
    const TextConventions conventions = options.Conventions();
    const std::vector<std::string> columns =
        conventions.stated ? ConventionColumns() : std::vector<std::string>();
    const std::vector<std::string> fields = conventions.stated
                                                ? ConventionFields(options.Choice(), conventions.measure)
                                                : std::vector<std::string>();
    if (!output.Write(options.ChoiceGiven() ? ModelSummaryTableHeader(levels, columns)
                                            : (options.levels ? SummaryTableHeader(*options.levels)
                                                              : SummaryTableHeader()))) {
        return status;
    }
    ForEachFile(
        options,
        [&](std::size_t index) {
            FileOutcome outcome;
            const AnalysedFile file = AnalyseInput(options, index);
            if (!FitTakes(options, file)) {
                outcome.errors = ProblemMessage(file);
                outcome.failed = true;
            }
            if (options.ChoiceGiven()) {
                const ModelFit fit = FitOf(file, options.Choice());
                if (FitTakes(options, file) && !fit.Fitted()) {
                    outcome.errors = FitProblemMessage(file, fit);
                    outcome.failed = true;
                }
                outcome.text = ModelSummaryTableRecord(file, fit, levels, fields);
            } else {
                outcome.text = options.levels ? SummaryTableRecord(file, *options.levels)
                                              : SummaryTableRecord(file);
            }
            return outcome;
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            return output.Print(outcome);
        });
    return status;
}
