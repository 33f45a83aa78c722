#include "cli/batch_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/message_text.h"
#include "core/strain_comparison.h"
#include "input/analysed_file.h"
#include "input/data_file_reader.h"
#include "output/comparison_summary.h"
#include "output/run_summary.h"
#include "output/save_operation.h"
#include "output/summary_table.h"

namespace {

constexpr const char* kUsage =
    "Usage: probit-batch [--no-files] FILE...\n"
    "       probit-batch --summary FILE...\n"
    "       probit-batch --compare REFERENCE [--summary] FILE...\n"
    "       probit-batch --help\n"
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
    "path without its last four characters (trial.txt gives trial; a file name\n"
    "of four characters or fewer is kept whole). Existing files of these names\n"
    "are replaced. Two data files of one call that give the same NAME (trial.csv\n"
    "and trialdata both give trial) would write the same files: the later one\n"
    "is analysed but not saved, and the refusal names both.\n"
    "\n"
    "  --no-files   print the summaries only; write no file\n"
    "\n"
    "  --summary    print one table of all files instead, as comma-separated\n"
    "               values for a spreadsheet or R, and write no file. Columns:\n"
    "               file, description, doses (usable treated doses), a, b,\n"
    "               se_b (standard error of b, sqrt(1/Sxx)), chi_square, df,\n"
    "               h (heterogeneity factor), g, ld50, ld50_lower, ld50_upper,\n"
    "               ld90, ld90_lower, ld90_upper, status. A limit that does not\n"
    "               exist is an empty field. status is \"ok\", or why the file\n"
    "               was not analysed: a refused file keeps its row. A text\n"
    "               field (file, description, status) that begins with =, +,\n"
    "               - or @ is written after an apostrophe ('), so that a\n"
    "               spreadsheet shows it as text instead of running it as a\n"
    "               formula; numbers are written as they are.\n"
    "\n"
    "  --compare REFERENCE\n"
    "               compare each FILE with a susceptible reference strain,\n"
    "               writing no file. For each FILE: the resistance ratios\n"
    "               RR50 = LD50(FILE) / LD50(REFERENCE) and RR90, with 95%\n"
    "               confidence limits by the ratio test for lethal-dose ratios\n"
    "               (log10 RR = x(FILE) - x(REFERENCE), x the log lethal dose,\n"
    "               its variance the sum of the two variances of x; the limits\n"
    "               are 10^(log10 RR -/+ c sqrt(variance)); c = 1.959964 when\n"
    "               neither file is heterogeneous, otherwise t for the smallest\n"
    "               df among the heterogeneous files only).\n"
    "               A ratio whose limits exclude 1 is \"significantly different\n"
    "               from the reference\". Then the test of parallelism of the\n"
    "               two probit lines: chi-square = (b1 - b2)^2 / (h1/Sxx1 +\n"
    "               h2/Sxx2) with 1 df against 3.84. When the lines are not\n"
    "               parallel the ratio depends on the mortality level, and RR10\n"
    "               is shown as well. With g of 1 or more for either file the\n"
    "               limits are \"Unavailable\"; with g above 0.5 they are\n"
    "               given with the note that they are unreliable because g of\n"
    "               FILE is G. Two rising or two falling lines have a ratio\n"
    "               test; when one line rises and the other falls, or a slope\n"
    "               is 0, the ratio is marked \"slopes of opposite sign or zero:\n"
    "               no ratio test\". With --summary the same as a table:\n"
    "               reference, file, description, rr10, rr10_lower,\n"
    "               rr10_upper, rr10_significant (yes/no), the same for rr50\n"
    "               and rr90, parallel_chi_square, parallelism, status (with\n"
    "               the apostrophe before a text as above).\n"
    "\n"
    "  --help       show this text\n"
    "\n"
    "Examples, with the files in the examples folder of the source:\n"
    "  probit-batch --no-files examples/example.txt\n"
    "      the built-in example: LD50 4.85 (95% fiducial limits 4.36 to 5.35)\n"
    "  probit-batch --summary examples/example.txt examples/resistant.txt > results.csv\n"
    "      one table row per file; the resistant strain's LD50 is 24.0\n"
    "  probit-batch --compare examples/example.txt examples/resistant.txt\n"
    "      a resistant strain against the built-in example: RR50 4.96 (95%\n"
    "      confidence limits 4.24 to 5.80), RR90 5.78 (4.42 to 7.54), the two\n"
    "      lines parallel (chi-square 1.54 with 1 df, below 3.84)\n"
    "\n"
    "Exit status: 0 when every file was analysed, 1 when any file was refused\n"
    "or could not be saved (each refusal is printed to standard error with the\n"
    "file's name; with --compare a reference that cannot be analysed stops\n"
    "everything) or when standard output could not be written (a full disk,\n"
    "say: this stops at once, with a message on standard error), 2 for wrong\n"
    "usage.\n";

struct Options {
    std::vector<std::string> files;
    std::string reference;
    bool compare = false;
    bool summary = false;
    bool writeFiles = true;
};

// The file's name, description, any rows left out and the summary of its Run.
// Name and description are shown escaped: they must not drive the terminal.
std::string FileBlock(const AnalysedFile& file) {
    std::string text = EscapedForMessage(file.path) + "\n";
    if (!file.state.dataTitle.empty()) text += "  " + EscapedForMessage(file.state.dataTitle) + "\n";
    if (!file.warning.empty()) text += "  " + file.warning + "\n";
    return text + FormatRunSummary(file.state);
}

void ReportProblem(const AnalysedFile& file, std::ostream& err) {
    err << "probit-batch: " << file.problem << "\n";
}

// Where a data file's output files go: the folder of its output stem as the
// system finds it (links followed, "." and ".." resolved, as far as it
// exists) and the stem's own name. Data files with the same place write the
// same output files, however their paths are spelled.
std::string OutputPlace(const std::string& dataPath,
                        std::map<std::filesystem::path, std::filesystem::path>& resolvedFolders) {
    namespace fs = std::filesystem;
    const fs::path stem = FileStemOf(dataPath);
    std::error_code error;
    const fs::path folder = fs::absolute(stem, error).parent_path();
    if (error) return stem.lexically_normal().string();
    auto [known, added] = resolvedFolders.try_emplace(folder);
    if (added) {
        known->second = fs::weakly_canonical(folder, error);
        if (error) known->second = folder.lexically_normal();
    }
    return (known->second / stem.filename()).string();
}

// For each data file, the index of the first file of the call whose output
// files it would write: its own index, or an earlier file's. Decided from the
// names alone, before any file is read, so the outcome does not hang on which
// files happen to be readable.
std::vector<std::size_t> OutputOwners(const std::vector<std::string>& paths) {
    std::map<std::string, std::size_t> firstAtPlace;
    std::map<std::filesystem::path, std::filesystem::path> resolvedFolders;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        owners.push_back(firstAtPlace.try_emplace(OutputPlace(paths[i], resolvedFolders), i).first->second);
    }
    return owners;
}

bool SameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// Each file analysed, summarised and saved beside the data file. A file whose
// output files an earlier file of the call writes is summarised but not
// saved, so neither set of files silently replaces the other.
int AnalyseEach(const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    bool first = true;
    const std::vector<std::size_t> owners =
        options.writeFiles ? OutputOwners(options.files) : std::vector<std::size_t>();
    for (std::size_t index = 0; index < options.files.size(); ++index) {
        const std::string& path = options.files[index];
        AnalysedFile file = AnalyseDataFile(path);
        if (!file.Ok()) {
            ReportProblem(file, err);
            status = 1;
            continue;
        }
        SaveResult save;
        std::string savedBefore;
        if (options.writeFiles && owners[index] != index) {
            const std::string& owner = options.files[owners[index]];
            if (SameFile(path, owner)) {
                savedBefore = "  The same data file as " + owner +
                              " above: its output files are not written twice\n";
            } else {
                err << "probit-batch: " << path << ": not saved: its output files would replace those of "
                    << owner << ", given before (both are named " << FileStemOf(path)
                    << "-0_output.txt and so on, after the data file's path without its last four "
                       "characters); rename one of the two data files\n";
                status = 1;
            }
        } else if (options.writeFiles) {
            SaveRequest request;
            request.clock = SystemClockTexts();
            save = SaveOutput(file.state, request);
            if (save.status != SaveStatus::Saved) {
                err << "probit-batch: " << EscapedForMessage(path) << ": " << save.message << "\n";
                status = 1;
            }
        }
        errno = 0;
        if (!first) out << "\n";
        first = false;
        out << FileBlock(file) << savedBefore;
        if (save.status == SaveStatus::Saved) {
            for (const std::string& written : save.writtenFiles)
                out << "  Wrote " << EscapedForMessage(written) << "\n";
            for (const std::string& note : save.notes) out << "  " << note << "\n";
        }
        if (!out) break;
    }
    return status;
}

// One table row per file; a refused file keeps its row.
int SummariseEach(const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    errno = 0;
    out << SummaryTableHeader();
    for (const std::string& path : options.files) {
        if (!out) break;
        AnalysedFile file = AnalyseDataFile(path);
        if (!file.Ok()) {
            ReportProblem(file, err);
            status = 1;
        }
        errno = 0;
        out << SummaryTableRecord(file);
    }
    return status;
}

// Each file against the reference, as text or as one table.
int CompareEach(const Options& options, std::ostream& out, std::ostream& err) {
    const AnalysedFile reference = AnalyseDataFile(options.reference);
    if (!reference.Ok()) {
        err << "probit-batch: the reference cannot be analysed, so nothing was compared: "
            << reference.problem << "\n";
        return 1;
    }
    int status = 0;
    errno = 0;
    if (options.summary) {
        if (!reference.warning.empty()) {
            err << "probit-batch: " << reference.path << ": " << reference.warning << "\n";
        }
        out << ComparisonTableHeader();
    } else {
        out << "Reference: " << FileBlock(reference);
    }
    for (const std::string& path : options.files) {
        if (!out) break;
        AnalysedFile file = AnalyseDataFile(path);
        errno = 0;
        if (!file.Ok()) {
            ReportProblem(file, err);
            status = 1;
        }
        if (options.summary) {
            out << ComparisonTableRecord(reference, file);
        } else if (file.Ok()) {
            out << "\n" << FileBlock(file) << "  Against the reference:\n"
                << FormatStrainComparison(CompareStrains(reference.state, file.state), reference.path,
                                          file.path);
        }
    }
    return status;
}

// Results that cannot be written to standard output (a full disk, /dev/full)
// are lost: say so and fail rather than end as if all was well. The reason
// is that of the failed write, which is the last call before this one.
int FinishOutput(int status, std::ostream& out, std::ostream& err) {
    if (out) {
        errno = 0;
        out.flush();
        if (out) return status;
    }
    const int reason = errno;
    err << "probit-batch: cannot write to standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << "; the results are incomplete\n";
    return status == 0 ? 1 : status;
}

int RunOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            out << kUsage;
            return 0;
        } else if (!optionsEnded && arg == "--no-files") {
            options.writeFiles = false;
        } else if (!optionsEnded && arg == "--summary") {
            options.summary = true;
        } else if (!optionsEnded && arg == "--compare") {
            if (options.compare || i + 1 == args.size()) {
                err << "probit-batch: --compare takes one reference file\n" << kUsage;
                return 2;
            }
            options.compare = true;
            options.reference = args[++i];
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "probit-batch: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        } else {
            options.files.push_back(arg);
        }
    }
    if (options.files.empty()) {
        err << (options.compare ? "probit-batch: no data file to compare with the reference\n"
                                : "probit-batch: no data file given\n")
            << kUsage;
        return 2;
    }
    if (options.compare) return CompareEach(options, out, err);
    if (options.summary) return SummariseEach(options, out, err);
    return AnalyseEach(options, out, err);
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return FinishOutput(RunOptions(args, out, err), out, err);
}
