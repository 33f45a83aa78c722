#include "cli/batch_command.h"

#include "cli/analyse_each.h"
#include "cli/batch_help.h"
#include "cli/batch_options.h"
#include "cli/batch_output.h"
#include "cli/compare_each.h"
#include "cli/compare_models_of_each.h"
#include "cli/diagnostic_dose.h"
#include "cli/diagnostic_tests.h"
#include "cli/summarise_each.h"

namespace {

// The help, wrong usage with its reason and the help, or the way of calling
// that the options ask for.
int RunArguments(const std::vector<std::string>& args, BatchOutput& output) {
    const BatchArguments read = ReadBatchArguments(args);
    if (read.help) {
        output.Write(kBatchUsage);
        return 0;
    }
    if (!read.problem.empty()) {
        output.Message("probit-batch: " + read.problem + "\n" + kBatchUsage);
        return 2;
    }
    const BatchOptions& options = read.options;
    if (!options.diagnostic.empty()) return DiagnosticTests(options, output);
    if (!options.diagnosticDose.empty()) return DiagnosticDose(options, output);
    if (options.models) return CompareModelsOfEach(options, output);
    if (options.compare) return CompareEach(options, output);
    if (options.summary) return SummariseEach(options, output);
    return AnalyseEach(options, output);
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BatchOutput output(out, err);
    return FinishOutput(RunArguments(args, output), output);
}
