#include "cli/batch_command.h"

#include "core/analysis_state.h"
#include "core/probit_fit.h"
#include "input/data_file_reader.h"
#include "output/run_summary.h"
#include "output/save_operation.h"

namespace {

constexpr const char* kUsage =
    "Usage: probit-batch [--no-files] [--help] FILE...\n"
    "\n"
    "Probit analysis of quantal dose-response data files, without a window.\n"
    "For each data file (a description line, two further head lines, then one\n"
    "line of dose, number tested and number dead per row, the control first),\n"
    "probit-batch fits the probit line and prints a, b, the chi-square with its\n"
    "degrees of freedom, g, and LD50 and LD90 with their 95% fiducial limits\n"
    "(\"Unavailable\" when g is 1 or more).\n"
    "\n"
    "Beside each data file it writes the output files, as a save of the file's\n"
    "data in the window does: the report NAME-0_output.txt, the figure data\n"
    "NAME-1_fig.txt and the normal-curve files NAME-2_Normal density-Probit.txt\n"
    "and NAME-3_Normal density-LogDoseTested.txt, where NAME is the data file's\n"
    "path without its extension. Existing files of these names are replaced.\n"
    "\n"
    "  --no-files   print the summaries only; write no file\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 when every file was analysed, 1 when any file was refused\n"
    "(each refusal is printed to standard error with the file's name), 2 for\n"
    "wrong usage.\n";

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool writeFiles = true;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            out << kUsage;
            return 0;
        } else if (!optionsEnded && arg == "--no-files") {
            writeFiles = false;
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
        SaveResult save;
        if (writeFiles) {
            SaveRequest request;
            request.clock = SystemClockTexts();
            save = SaveOutput(state, request);
            if (save.status != SaveStatus::Saved) {
                err << "probit-batch: " << file << ": " << save.message << "\n";
                status = 1;
            }
        }
        if (!first) out << "\n";
        first = false;
        out << file << "\n";
        if (!state.dataTitle.empty()) out << "  " << state.dataTitle << "\n";
        if (!read.warning.empty()) out << "  " << read.warning << " The first 21 rows were used.\n";
        out << FormatRunSummary(state);
        if (save.status == SaveStatus::Saved) {
            for (const std::string& written : save.writtenFiles) out << "  Wrote " << written << "\n";
            for (const std::string& note : save.notes) out << "  " << note << "\n";
        }
    }
    return status;
}
