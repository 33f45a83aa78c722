#include "cli/diagnostic_dose.h"

#include "cli/table_inputs.h"
#include "core/discriminating_dose.h"
#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "output/diagnostic_report.h"
#include "output/model_summary.h"
#include "output/status_text.h"

int DiagnosticDose(const BatchOptions& options, BatchOutput& output) {
    const double percent = options.levels ? options.levels->front() : kDefaultDiscriminatingLevel;
    const double times = options.times.value_or(kDefaultDiscriminatingTimes);
    DataFileRead read;
    if (const TableInput* input = TableDatasetNamed(options, options.diagnosticDose)) {
        read.dataset = input->file.dataset;
    } else {
        read = ReadDataFile(options.diagnosticDose);
    }
    if (!read.Ok()) {
        output.Message("probit-batch: " + read.error + "\n");
        if (options.summary) output.Write(DiscriminatingDoseCsvHeader(options.Conventions()));
        return 1;
    }
    if (!read.warning.empty()) {
        output.Message("probit-batch: " + EscapedForMessage(options.diagnosticDose) + ": " +
                       read.warning + "\n");
    }
    const ModelFit fit = FitModel(read.dataset, options.Choice());
    const std::string problem =
        fit.Fitted() ? "" : FitChoiceText(fit.choice) + ": " + FitStatusText(fit.status);
    if (!problem.empty()) {
        output.Message("probit-batch: " + EscapedForMessage(options.diagnosticDose) +
                       ": no discriminating dose, the line cannot be fitted: " + problem + "\n");
    }
    if (options.summary) {
        output.Write(DiscriminatingDoseCsvHeader(options.Conventions()) +
                     DiscriminatingDoseCsvRecord(read.dataset, fit, percent, times, problem,
                                                 options.Conventions()));
        return problem.empty() ? 0 : 1;
    }
    if (!problem.empty()) return 1;
    std::string text = "Reference: " + EscapedForMessage(options.diagnosticDose) + "\n";
    if (!read.dataset.description.empty())
        text += "  " + EscapedForMessage(read.dataset.description) + "\n";
    text += FormatModelFitSummary(fit, {percent}, options.Conventions());
    text += "  " + DiscriminatingDoseText(DiscriminatingDoseOf(fit, percent, times),
                                          options.Conventions().measure);
    output.Write(text);
    return 0;
}
