#include "cli/batch_command.h"

#include "core/analysis_state.h"
#include "core/probit_fit.h"
#include "input/data_file_reader.h"
#include "output/run_summary.h"

namespace {

constexpr const char* kUsage =
    "Usage: probit-batch [--help] FILE...\n"
    "\n"
    "Probit analysis of quantal dose-response data files, without a window.\n"
    "For each data file (a description line, two further head lines, then one\n"
    "line of dose, number tested and number dead per row, the control first),\n"
    "probit-batch fits the probit line and prints a, b, the chi-square with its\n"
    "degrees of freedom, g, and LD50 and LD90 with their 95% fiducial limits\n"
    "(\"Unavailable\" when g is 1 or more).\n"
    "\n"
    "Exit status: 0 when every file was analysed, 1 when any file was refused\n"
    "(each refusal is printed to standard error with the file's name), 2 for\n"
    "wrong usage.\n";

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            out << kUsage;
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "probit-batch: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << "probit-batch: no data file given\n" << kUsage;
        return 2;
    }

    int status = 0;
    bool first = true;
    for (const std::string& file : files) {
        AnalysisState state;
        DataFileRead read = ReadDataFile(state, file);
        if (!read.Ok()) {
            err << "probit-batch: " << read.error << "\n";
            status = 1;
            continue;
        }
        RunResult run = RunFileData(state);
        if (!run.Completed()) {
            err << "probit-batch: " << file << ": the analysis stopped:" 
                << (run.message.rfind(' ', 0) == 0 ? "" : " ") << run.message << "\n";
            status = 1;
            continue;
        }
        if (!first) out << "\n";
        first = false;
        out << file << "\n";
        if (!state.dataTitle.empty()) out << "  " << state.dataTitle << "\n";
        if (!read.warning.empty()) out << "  " << read.warning << " The first 21 rows were used.\n";
        out << FormatRunSummary(state);
    }
    return status;
}
