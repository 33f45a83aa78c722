#include "cli/batch_command.h"

#include <algorithm>

#include "cli/analyse_each.h"
#include "cli/batch_help.h"
#include "cli/batch_options.h"
#include "cli/batch_output.h"
#include "cli/call_workbook.h"
#include "cli/compare_each.h"
#include "cli/compare_models_of_each.h"
#include "cli/diagnostic_dose.h"
#include "cli/diagnostic_tests.h"
#include "cli/summarise_each.h"
#include "cli/table_inputs.h"

namespace {

// The way of calling that the options ask for.
int RunWay(const BatchOptions& options, BatchOutput& output) {
    if (!options.diagnostic.empty()) return DiagnosticTests(options, output);
    if (!options.diagnosticDose.empty()) return DiagnosticDose(options, output);
    if (options.models) return CompareModelsOfEach(options, output);
    if (options.compare) return CompareEach(options, output);
    if (options.summary) return SummariseEach(options, output);
    return AnalyseEach(options, output);
}

// The help, wrong usage with its reason and the help, or the way of calling
// that the options ask for, on the datasets of a table when one is given;
// then the workbook.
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
    BatchOptions options = read.options;
    bool leftOut = false;
    if (!options.table.empty()) {
        if (!ReadTableOfCall(options, output, leftOut)) return 1;
        if (const std::string problem = ReadSynergists(options); !problem.empty()) {
            output.Message("probit-batch: " + problem + "\n" + kBatchUsage);
            return 2;
        }
        if (!options.dataFiles.empty() && !WriteTableDataFiles(options, output)) return 1;
    }
    int status = RunWay(options, output);
    if (!options.xlsx.empty() && output.Ok() && !WriteCallWorkbook(options, output)) status = 1;
    return leftOut ? std::max(status, 1) : status;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BatchOutput output(out, err);
    return FinishOutput(RunArguments(args, output), output);
}
