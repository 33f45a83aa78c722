#include "cli/file_results.h"

#include "core/message_text.h"
#include "output/model_summary.h"
#include "output/run_summary.h"
#include "output/status_text.h"

std::string FileHead(const AnalysedFile& file) {
    std::string text = EscapedForMessage(file.path) + "\n";
    if (!file.dataset.description.empty()) {
        text += "  " + EscapedForMessage(file.dataset.description) + "\n";
    }
    if (!file.warning.empty()) text += "  " + file.warning + "\n";
    return text;
}

std::string FileBlock(const AnalysedFile& file, const BatchOptions& options) {
    return FileHead(file) +
           (options.levels ? FormatRunSummary(file.run, *options.levels) : FormatRunSummary(file.run));
}

std::string FitBlock(const AnalysedFile& file, const ModelFit& fit, const BatchOptions& options) {
    return FileHead(file) +
           FormatModelFitSummary(fit, options.levels.value_or(kSummaryLevels), options.Conventions());
}

bool FitTakes(const BatchOptions& options, const AnalysedFile& file) {
    return options.ChoiceGiven() ? file.Fittable(options.Choice().method) : file.Ok();
}

ModelFit FitOf(const AnalysedFile& file, const FitChoice& choice) {
    if (file.HasDataset()) return FitModel(file.dataset, choice);
    ModelFit none;
    none.choice = choice;
    none.status.stop = FitStop::NoRows;
    return none;
}

std::string ProblemMessage(const AnalysedFile& file) {
    return "probit-batch: " + file.problem + "\n";
}

std::string FitProblemMessage(const AnalysedFile& file, const ModelFit& fit) {
    return "probit-batch: " + EscapedForMessage(file.path) + ": " + FitChoiceText(fit.choice) + ": " +
           FitStatusText(fit.status) + "\n";
}
