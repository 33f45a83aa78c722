#include "cli/batch_command.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/lethal_levels.h"
#include "core/message_text.h"
#include "core/model_fit.h"
#include "core/strain_comparison.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/comparison_summary.h"
#include "output/file_set_writer.h"
#include "output/model_summary.h"
#include "output/run_summary.h"
#include "output/save_operation.h"
#include "output/status_text.h"
#include "output/strain_report.h"
#include "output/summary_table.h"

namespace {

constexpr const char* kUsage =
    "Usage: probit-batch [--no-files | --only KINDS] [--ld LEVELS] [--jobs N]\n"
    "                    FILE...\n"
    "       probit-batch --summary [--ld LEVELS] [--jobs N] FILE...\n"
    "       probit-batch --compare REFERENCE [--summary [--tests]] [--ld LEVELS]\n"
    "                    [--jobs N] FILE...\n"
    "       probit-batch --models [--summary] [--natural NATURAL] [--jobs N] FILE...\n"
    "       probit-batch --help\n"
    "Each of the first three also takes [--model MODEL] [--fit FIT]\n"
    "[--natural NATURAL], and then writes no output files.\n"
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
    "is analysed but not saved, and the refusal names both. An output file\n"
    "that is, or is a link to, a data file of the call is never written: that\n"
    "file's save is refused. Each file is filled under a temporary name beside\n"
    "it (.probit-analysis-unfinished-save-XXXXXX.tmp), removed when SIGINT,\n"
    "SIGTERM, SIGHUP or SIGPIPE ends the program.\n"
    "\n"
    "Several files are analysed and saved at the same time, one for each\n"
    "processor the program may use; the summaries, table rows and messages are\n"
    "printed in the order of the files all the same.\n"
    "\n"
    "  --no-files   print the summaries only; write no file\n"
    "\n"
    "  --only KINDS write only these output files, the KINDS separated by\n"
    "               commas: report (NAME-0_output.txt), fig (NAME-1_fig.txt,\n"
    "               the figure data), probit-curves (NAME-2_Normal\n"
    "               density-Probit.txt), logdose-curves (NAME-3_Normal\n"
    "               density-LogDoseTested.txt), or curves for both normal-curve\n"
    "               files, which hold nearly all of the bytes. --only report,fig\n"
    "               writes the report and the figure data. Output files of the\n"
    "               other kinds are left as they are, even when an earlier\n"
    "               analysis wrote them.\n"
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
    "               -, @, a tab or a carriage return is written after an\n"
    "               apostrophe ('), so that a spreadsheet shows it as text\n"
    "               instead of running it as a formula; numbers are written\n"
    "               as they are.\n"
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
    "               from the reference\". A ratio or a limit beyond the range\n"
    "               of numbers (above about 1E+308 or below 1E-308) is\n"
    "               \"Unavailable\", with the reason; a ratio without both its\n"
    "               limits has \"no verdict\" (an empty rrNN_significant).\n"
    "               Then the test of parallelism of the two probit lines:\n"
    "               chi-square = (b1 - b2)^2 / (h1/Sxx1 +\n"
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
    "               With two or more FILEs the text ends with the likelihood-\n"
    "               ratio tests across the reference and every FILE analysed\n"
    "               (each file's own line fitted by maximum likelihood over\n"
    "               every treated row, 0% and 100% doses included, with its\n"
    "               control mortality held fixed): equality of all lines,\n"
    "               LR = 2 (l(separate lines) - l(one common line)) on\n"
    "               2 (k - 1) df for k files, and parallelism of all lines,\n"
    "               LR = 2 (l(separate lines) - l(parallel lines)) on k - 1 df,\n"
    "               p from the chi-square distribution; when any file is\n"
    "               heterogeneous, F = (LR / df) / h on (df, sum of df) with\n"
    "               h = sum of chi-square / sum of df instead (h taken as 1\n"
    "               when that is below 1: heterogeneity only widens a test).\n"
    "               A file whose line cannot be fitted is left out of the\n"
    "               tests, which say so and why. Then the test of equality of\n"
    "               each pair of files (LR on 2 df) with its p\n"
    "               adjusted by Holm's method over all pairs, and each file's\n"
    "               parallelism chi-square with the reference. At most 20\n"
    "               files (the reference and 19) are tested together; with\n"
    "               more, the tests are left out and a line says so.\n"
    "\n"
    "  --tests      with --compare and --summary: print the table of these\n"
    "               tests instead of the table of ratios (a second call gives\n"
    "               the other table, so that each is one table for R or a\n"
    "               spreadsheet), for one FILE or more. Columns: test\n"
    "               (\"equality\", \"parallelism\", \"pairwise equality\",\n"
    "               \"parallelism with the reference\", or \"left out\" for a\n"
    "               file whose line could not be fitted, named in first, with\n"
    "               why in note), first, second (the files of a test of two),\n"
    "               statistic (LR, or the chi-square\n"
    "               with the reference), df, f, f_df2 (the F form for\n"
    "               heterogeneous files), p_value (the one the verdict rests\n"
    "               on), adjusted_p_value (Holm's, pairs only), verdict\n"
    "               (\"different\", \"not different\", \"not parallel\",\n"
    "               \"parallel\", at 5%), note (why a test is missing).\n"
    "\n"
    "  --ld LEVELS  the mortality levels of the lethal doses and ratios, in\n"
    "               percent, each from 0.01 to 99.99 with at most two\n"
    "               decimals, separated by commas (any other entry is wrong\n"
    "               usage): --ld 25,50,95 prints LD25, LD50 and LD95 in each\n"
    "               summary (in --summary the columns ld25, ld25_lower,\n"
    "               ld25_upper, ld50, ...) and, with --compare, RR25, RR50 and\n"
    "               RR95 (rr25, rr25_lower, rr25_upper, rr25_significant, ...)\n"
    "               for every file. A lethal dose at a level of the report's\n"
    "               table (10, 50, 90, 99.9, ...) is that table's; at any other\n"
    "               level, and every ratio, is taken at the exact probit of\n"
    "               the level. Without --ld: LD50 and LD90, and RR50, RR90 and\n"
    "               RR10 at the four-decimal probits of the report's table, as\n"
    "               described above. The output files are the same either way.\n"
    "\n"
    "  --model MODEL, --fit FIT, --natural NATURAL\n"
    "               fit each line by a chosen model and fit instead of the\n"
    "               classic probit fit: MODEL probit, logit or cloglog\n"
    "               (complementary log-log); FIT classic or ml (maximum\n"
    "               likelihood to full convergence, over every treated row,\n"
    "               0% and 100% doses included, so that it also fits a file\n"
    "               on which the classic fit stops); NATURAL fixed (the\n"
    "               control's mortality) or estimated (with --fit ml only).\n"
    "               Each left out takes the default: probit, classic, fixed.\n"
    "               Any of them, even naming the default, prints each file's\n"
    "               line by the choice (the line and its scale, a and b with\n"
    "               standard errors, the natural mortality, the log-\n"
    "               likelihood, chi-square, g and the lethal doses) and\n"
    "               writes no output files, which hold the report of the\n"
    "               classic probit fit (--only is refused). The tables of\n"
    "               --summary and --compare --summary end with the columns\n"
    "               model, fit, natural_mortality and natural_mortality_se\n"
    "               (empty when held fixed); --compare takes the ratios and\n"
    "               the tests by the chosen model. A line that cannot be\n"
    "               fitted (a likelihood without a maximum, as for separated\n"
    "               data, whose likelihood rises as the slope grows without\n"
    "               limit; no convergence; a natural mortality estimated at\n"
    "               0) is named on standard error with why and keeps its\n"
    "               table row; a reference that cannot be fitted stops the\n"
    "               comparison.\n"
    "\n"
    "  --models     fit the probit, the logit and the complementary log-log\n"
    "               to each file by maximum likelihood over every treated row\n"
    "               (with --natural estimated, the natural mortality\n"
    "               estimated) and print one line per model with its log-\n"
    "               likelihood and chi-square, naming the best (the largest\n"
    "               log-likelihood). With --summary as a table, three records\n"
    "               per file: file, description, model, natural_mortality\n"
    "               (fixed or estimated), rows, log_likelihood, chi_square,\n"
    "               df, p_value, best (yes/no), status.\n"
    "\n"
    "  --jobs N     analyse and save at most N files at a time (default and\n"
    "               most: one for each processor the program may use; a larger\n"
    "               N is taken as that, since more files than processors only\n"
    "               wait for one another)\n"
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
    "  probit-batch --compare examples/example.txt --ld 50,95 \\\n"
    "               examples/resistant.txt examples/field.txt\n"
    "      two strains against the built-in example at LD50 and LD95, and the\n"
    "      tests across all three: the lines differ and are not parallel (the\n"
    "      field strain's line is shallower)\n"
    "  probit-batch --compare examples/example.txt --summary --tests \\\n"
    "               examples/resistant.txt examples/field.txt > tests.csv\n"
    "      the same tests as a table\n"
    "  probit-batch --only report examples/example.txt\n"
    "      writes examples/example-0_output.txt only\n"
    "  probit-batch --models examples/fumigant.txt\n"
    "      the three models of a fumigation test: the logit fits best\n"
    "  probit-batch --summary --model logit --fit ml examples/*.txt > logit.csv\n"
    "      every example's logit line by maximum likelihood, as a table\n"
    "\n"
    "Exit status: 0 when every file was analysed, 1 when any file was refused\n"
    "or could not be saved (each refusal is printed to standard error with the\n"
    "file's name; with --compare a reference that cannot be analysed stops\n"
    "everything; with --tests, tests that cannot be made; with a chosen fit, a\n"
    "line that cannot be fitted) or when standard output could not be written\n"
    "(a full disk, say: this stops at once, with a message on standard error),\n"
    "2 for wrong usage.\n";

struct Options {
    std::vector<std::string> files;
    std::string reference;
    bool compare = false;
    bool summary = false;
    bool tests = false;
    bool writeFiles = true;
    std::optional<OutputFileChoice> only;
    std::optional<std::vector<double>> levels;  // --ld; none for the classic levels
    unsigned jobs = 0;                          // 0: not given, one for each processor
    // --model, --fit, --natural: each line by this choice, printed with it.
    // None given: the Run's own fit, printed as it always has been.
    std::optional<ResponseModel> model;
    std::optional<FitMethod> method;
    std::optional<NaturalMortality> natural;
    bool models = false;  // --models: the three models of each file side by side

    bool ChoiceGiven() const { return model || method || natural; }
    FitChoice Choice() const {
        FitChoice choice;
        choice.model = model.value_or(choice.model);
        choice.method = method.value_or(choice.method);
        choice.natural = natural.value_or(choice.natural);
        return choice;
    }
};

// What one data file gives: what goes to standard error and to standard
// output, printed in that order, and, for a comparison, its Run.
struct FileOutcome {
    std::string errors;
    std::string text;
    bool failed = false;
    std::unique_ptr<AnalysedFile> analysed;  // kept only where the comparison's tests need it
};

// The processors this process may run on: those of its affinity where the C
// library can tell them (sched_getaffinity is glibc's), else all there are.
unsigned AvailableProcessors() {
#if defined(__GLIBC__)
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs `work` for each file index on `workers` threads at once (this one
// among them) and hands the outcomes to `print` in the order of the files,
// each as soon as it and all before it are done; `print` gives false to stop
// (standard output failed), after which no further file is begun. Whichever
// thread finishes the file next in line prints it and any done after it, one
// thread at a time, so no thread sits waiting to print. Threads run at most
// a few files ahead of the printing, so a stop leaves little work done beyond
// it and few outcomes wait.
template <typename Work, typename Print>
void ForEachInOrder(std::size_t count, unsigned workers, Work work, Print print) {
    auto guarded = [&work](std::size_t index) {
        try {
            return work(index);
        } catch (const std::exception& error) {
            FileOutcome outcome;
            outcome.failed = true;
            outcome.errors = std::string("probit-batch: ") + error.what() + "\n";
            return outcome;
        }
    };
    workers = static_cast<unsigned>(std::min<std::size_t>(workers, count));
    if (workers <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            if (!print(guarded(index))) return;
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable moved;  // the printing moved on, or stopped
    std::vector<std::unique_ptr<FileOutcome>> outcomes(count);
    std::size_t next = 0;
    std::size_t printed = 0;
    bool printing = false;
    bool stop = false;
    std::exception_ptr printFailure;
    const std::size_t ahead = 4 * static_cast<std::size_t>(workers);

    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            moved.wait(lock, [&] { return stop || next >= count || next < printed + ahead; });
            if (stop || next >= count) return;
            const std::size_t index = next++;
            lock.unlock();
            auto outcome = std::make_unique<FileOutcome>(guarded(index));
            lock.lock();
            outcomes[index] = std::move(outcome);
            if (printing) continue;  // the printing thread will come to it
            printing = true;
            while (!stop && printed < count && outcomes[printed]) {
                const std::unique_ptr<FileOutcome> ready = std::move(outcomes[printed]);
                lock.unlock();
                bool printedWell = false;
                try {
                    printedWell = print(std::move(*ready));
                } catch (...) {
                    lock.lock();
                    printFailure = std::current_exception();
                    lock.unlock();
                }
                lock.lock();
                ++printed;
                if (!printedWell) stop = true;
                moved.notify_all();
            }
            printing = false;
        }
    };
    {
        std::vector<std::thread> threads;
        // Joined however this block is left, as std::jthread would be (not
        // every standard library has it yet).
        struct JoinAll {
            std::vector<std::thread>& threads;
            ~JoinAll() {
                for (std::thread& thread : threads) thread.join();
            }
        } joinAll{threads};
        for (unsigned w = 1; w < workers; ++w) {
            try {
                threads.emplace_back(worker);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the files go to those there are
            }
        }
        worker();
    }  // the threads are joined here
    if (printFailure) std::rethrow_exception(printFailure);
}

// Standard output and standard error, and why standard output failed when
// it did. Files are printed by whichever thread finishes them, and errno
// belongs to a thread, so the reason is kept here at the failed write.
// Standard error flushes what waits for standard output before each message,
// so a message can be the write that fails.
class Output {
public:
    Output(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Writes to standard output; false once it has failed.
    bool Write(std::string_view text) {
        if (!out_) return false;
        errno = 0;
        out_ << text;
        return Check();
    }
    // Writes a message to standard error; false when standard output failed.
    bool Message(std::string_view text) {
        if (text.empty()) return static_cast<bool>(out_);
        errno = 0;
        err_ << text;
        return Check();
    }
    // A file's messages, then its text.
    bool Print(const FileOutcome& outcome) { return Message(outcome.errors) && Write(outcome.text); }
    // Flushes standard output; false when it failed, now or before.
    bool Flush() {
        if (!out_) return false;
        errno = 0;
        out_.flush();
        return Check();
    }
    bool Ok() const { return static_cast<bool>(out_); }
    // errno of the failed write; 0 when unknown.
    int Error() const { return error_; }
    std::ostream& Err() { return err_; }

private:
    bool Check() {
        if (out_) return true;
        if (error_ == 0) error_ = errno;
        return false;
    }

    std::ostream& out_;
    std::ostream& err_;
    int error_ = 0;
};

// Files at a time: one for each processor, or fewer with --jobs. More than
// the processors only makes the files wait for one another and for the disk
// (2,000 files took over three times as long at 256 as at 2 on two processors).
unsigned Workers(const Options& options) {
    const unsigned processors = AvailableProcessors();
    return options.jobs > 0 ? std::min(options.jobs, processors) : processors;
}

std::string RunSummary(const AnalysisState& state, const Options& options) {
    return options.levels ? FormatRunSummary(state, *options.levels) : FormatRunSummary(state);
}

// The file's name, description and any rows left out. Name and description
// are shown escaped: they must not drive the terminal.
std::string FileHead(const AnalysedFile& file) {
    std::string text = EscapedForMessage(file.path) + "\n";
    if (!file.state.dataTitle.empty()) text += "  " + EscapedForMessage(file.state.dataTitle) + "\n";
    if (!file.warning.empty()) text += "  " + file.warning + "\n";
    return text;
}

// The file's head and the summary of its Run.
std::string FileBlock(const AnalysedFile& file, const Options& options) {
    return FileHead(file) + RunSummary(file.state, options);
}

// The file's head and its line by the chosen fit, or why there is none.
std::string FitBlock(const AnalysedFile& file, const ModelFit& fit, const Options& options) {
    return FileHead(file) + FormatModelFitSummary(fit, options.levels.value_or(kSummaryLevels));
}

// The file's line by the chosen fit; a file the choice cannot fit has none,
// with the file's problem.
ModelFit FitOf(const AnalysedFile& file, const FitChoice& choice) {
    if (file.HasDataset()) return FitModel(file.dataset, choice);
    ModelFit none;
    none.choice = choice;
    none.status.stop = FitStop::NoRows;
    return none;
}

std::string Problem(const AnalysedFile& file) {
    return "probit-batch: " + file.problem + "\n";
}

// Why an analysed file's line could not be fitted by the choice.
std::string FitProblem(const AnalysedFile& file, const ModelFit& fit) {
    return "probit-batch: " + EscapedForMessage(file.path) + ": " + FitChoiceText(fit.choice) + ": " +
           FitStatusText(fit.status) + "\n";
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
// files happen to be readable, nor on which is saved first.
std::vector<std::size_t> OutputOwners(const std::vector<std::string>& paths) {
    std::map<std::string, std::size_t> firstAtPlace;
    std::map<std::filesystem::path, std::filesystem::path> resolvedFolders;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        owners.push_back(
            firstAtPlace.try_emplace(OutputPlace(paths[i], resolvedFolders), i).first->second);
    }
    return owners;
}

// Why two data files of a call write the same output files: each one's
// names in its own folder as the call spells it (a linked folder, or "." and
// ".."), or, spelled alike, the names of both.
std::string SameOutputNames(const std::string& path, const std::string& owner) {
    const std::string stem = EscapedForMessage(FileStemOf(path));
    const std::string ownerStem = EscapedForMessage(FileStemOf(owner));
    const std::string named = "after the data file's path without its last four characters";
    if (stem == ownerStem) return "both are named " + stem + "-0_output.txt and so on, " + named;
    return "its output files " + stem + "-0_output.txt and so on, named " + named +
           ", are the same files as " + ownerStem + "-0_output.txt and so on";
}

bool SameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// One data file analysed, saved (unless an earlier file of the call writes
// the same output files) and summarised.
FileOutcome AnalyseOne(const Options& options, const std::vector<std::size_t>& owners, std::size_t index,
                       const InputFiles& dataFiles, ReplacedFileRelease* release) {
    FileOutcome outcome;
    const std::string& path = options.files[index];
    AnalysedFile file = AnalyseDataFile(path);
    if (!(options.ChoiceGiven() ? file.Fittable(options.Choice().method) : file.Ok())) {
        outcome.errors = Problem(file);
        outcome.failed = true;
        return outcome;
    }
    if (options.ChoiceGiven()) {
        // The output files hold the Run's report; a chosen fit is printed only.
        const ModelFit fit = FitModel(file.dataset, options.Choice());
        outcome.text = FitBlock(file, fit, options);
        if (!fit.Fitted()) {
            outcome.errors = FitProblem(file, fit);
            outcome.failed = true;
        }
        return outcome;
    }
    outcome.text = FileBlock(file, options);
    if (!options.writeFiles) return outcome;
    if (owners[index] != index) {
        const std::string& owner = options.files[owners[index]];
        if (SameFile(path, owner)) {
            outcome.text +=
                "  The same data file as " + owner + " above: its output files are not written twice\n";
        } else {
            outcome.errors = "probit-batch: " + EscapedForMessage(path) +
                             ": not saved: its output files would replace those of " +
                             EscapedForMessage(owner) + ", given before (" +
                             SameOutputNames(path, owner) + "); rename one of the two data files\n";
            outcome.failed = true;
        }
        return outcome;
    }
    SaveRequest request;
    request.clock = SystemClockTexts();
    request.dataFiles = &dataFiles;
    const SaveResult save =
        SaveOutput(file.state, request, options.only.value_or(OutputFileChoice()), release);
    if (save.status != SaveStatus::Saved) {
        outcome.errors = "probit-batch: " + EscapedForMessage(path) + ": " + save.message + "\n";
        outcome.failed = true;
        return outcome;
    }
    for (const std::string& written : save.writtenFiles)
        outcome.text += "  Wrote " + EscapedForMessage(written) + "\n";
    for (const std::string& note : save.notes) outcome.text += "  " + note + "\n";
    return outcome;
}

// Each file analysed, summarised and saved beside the data file, several at
// a time, printed in the order of the files. A file whose output files an
// earlier file of the call writes is summarised but not saved, so neither
// set of files silently replaces the other.
int AnalyseEach(const Options& options, Output& output) {
    const std::vector<std::size_t> owners =
        options.writeFiles ? OutputOwners(options.files) : std::vector<std::size_t>();
    // Looked at before any file is saved: no save writes over a data file of
    // the call, which another file's analysis may be about to read.
    InputFiles dataFiles("a data file of this call");
    if (options.writeFiles) {
        for (const std::string& path : options.files) dataFiles.Add(path);
    }
    int status = 0;
    bool first = true;
    // The old output files a run replaces are let go in the background: on
    // a disk that discards freed blocks that waits, and the files go on.
    std::optional<ReplacedFileRelease> release;
    if (options.writeFiles) release.emplace();
    ForEachInOrder(
        options.files.size(), Workers(options),
        [&](std::size_t index) {
            return AnalyseOne(options, owners, index, dataFiles, release ? &*release : nullptr);
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            if (!outcome.text.empty() && !first) outcome.text.insert(0, "\n");
            if (!outcome.text.empty()) first = false;
            return output.Print(outcome);
        });
    return status;
}

// One table row per file; a refused file keeps its row.
int SummariseEach(const Options& options, Output& output) {
    int status = 0;
    const std::vector<double>& levels = options.levels.value_or(kSummaryLevels);
    if (!output.Write(options.ChoiceGiven() ? ModelSummaryTableHeader(levels)
                                            : (options.levels ? SummaryTableHeader(*options.levels)
                                                              : SummaryTableHeader()))) {
        return status;
    }
    ForEachInOrder(
        options.files.size(), Workers(options),
        [&](std::size_t index) {
            FileOutcome outcome;
            const AnalysedFile file = AnalyseDataFile(options.files[index]);
            if (!(options.ChoiceGiven() ? file.Fittable(options.Choice().method) : file.Ok())) {
                outcome.errors = Problem(file);
                outcome.failed = true;
            }
            if (options.ChoiceGiven()) {
                const ModelFit fit = FitOf(file, options.Choice());
                if (file.Fittable(options.Choice().method) && !fit.Fitted()) {
                    outcome.errors = FitProblem(file, fit);
                    outcome.failed = true;
                }
                outcome.text = ModelSummaryTableRecord(file, fit, levels);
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

// The three models of each file fitted by maximum likelihood over the same
// rows, side by side, as text or as one table.
int CompareModelsOfEach(const Options& options, Output& output) {
    int status = 0;
    const NaturalMortality natural = options.natural.value_or(NaturalMortality::Fixed);
    if (options.summary && !output.Write(ModelsComparisonTableHeader())) return status;
    bool first = true;
    ForEachInOrder(
        options.files.size(), Workers(options),
        [&](std::size_t index) {
            FileOutcome outcome;
            const AnalysedFile file = AnalyseDataFile(options.files[index]);
            std::vector<ModelFit> fits;
            if (file.HasDataset()) {
                fits = FitEveryModel(file.dataset, natural);
            } else {
                outcome.errors = Problem(file);
                outcome.failed = true;
            }
            for (const ModelFit& fit : fits) {
                if (fit.Fitted()) continue;
                outcome.errors += FitProblem(file, fit);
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

// The comparison of the reference and the files analysed, for the tests
// across them, labelled by their paths. The tests name each file whose line
// could not be fitted.
struct TestedStrains {
    StrainSet set;
    std::vector<std::string> leftOut;  // files that could not be analysed
    int analysed = 1;                  // the reference and the files analysed
};

// The readable tests at the end of a comparison, or why they are missing.
std::string TestsText(const TestedStrains& strains) {
    if (strains.analysed > kMaxStrains) {
        return "Tests across the files: left out, since they take at most " +
               std::to_string(kMaxStrains) + " files together (the reference and " +
               std::to_string(kMaxStrains - 1) + " others) and " + std::to_string(strains.analysed) +
               " were analysed; compare smaller groups of files to "
               "test them.\n";
    }
    std::string text;
    if (!strains.leftOut.empty()) {
        text += "Left out of the tests below, as not analysed:";
        for (const std::string& path : strains.leftOut) text += " " + EscapedForMessage(path);
        text += "\n";
    }
    return text + StrainTestsText(strains.set, TestStrains(strains.set));
}

// Each file against the reference, as text or as one table; with --tests
// (or as the text's end, for two files or more) the tests across them all.
int CompareEach(const Options& options, Output& output) {
    const AnalysedFile reference = AnalyseDataFile(options.reference);
    const bool chosen = options.ChoiceGiven();
    const FitMethod method = options.Choice().method;
    // Whether the chosen fit (or the Run's, when none is chosen) takes a file.
    const auto takes = [chosen, method](const AnalysedFile& file) {
        return chosen ? file.Fittable(method) : file.Ok();
    };
    if (!takes(reference)) {
        output.Message("probit-batch: the reference cannot be analysed, so nothing was compared: " +
                       reference.problem + "\n");
        return 1;
    }
    const ModelFit referenceFit = chosen ? FitModel(reference.dataset, options.Choice()) : ModelFit();
    if (chosen && !referenceFit.Fitted()) {
        output.Message("probit-batch: the reference's line cannot be fitted, so nothing was compared: " +
                       EscapedForMessage(reference.path) + ": " + FitChoiceText(referenceFit.choice) +
                       ": " + FitStatusText(referenceFit.status) + "\n");
        return 1;
    }
    const bool testsAtEnd = options.tests || (!options.summary && options.files.size() >= 2);
    TestedStrains strains;
    strains.set.Add({reference.path, reference.dataset});
    if (chosen) strains.set.SetFitChoice(options.Choice());  // refused choices never come here

    int status = 0;
    if (options.summary) {
        if (!reference.warning.empty()) {
            output.Message("probit-batch: " + reference.path + ": " + reference.warning + "\n");
        }
        if (options.tests) {
            // The table of the tests follows at the end.
        } else if (chosen) {
            output.Write(options.levels ? ModelComparisonTableHeader(*options.levels)
                                        : ModelComparisonTableHeader());
        } else {
            output.Write(options.levels ? ComparisonTableHeader(*options.levels)
                                        : ComparisonTableHeader());
        }
    } else {
        output.Write("Reference: " + (chosen ? FitBlock(reference, referenceFit, options)
                                             : FileBlock(reference, options)));
    }
    if (!output.Ok()) return status;
    bool stopped = false;
    ForEachInOrder(
        options.files.size(), Workers(options),
        [&](std::size_t index) {
            FileOutcome outcome;
            auto file = std::make_unique<AnalysedFile>(AnalyseDataFile(options.files[index]));
            if (!takes(*file)) {
                outcome.errors = Problem(*file);
                outcome.failed = true;
            }
            if (chosen) {
                const ModelFit fit = FitOf(*file, options.Choice());
                if (takes(*file) && !fit.Fitted()) {
                    outcome.errors = FitProblem(*file, fit);
                    outcome.failed = true;
                }
                if (options.tests) {
                    // Only the tests are printed.
                } else if (options.summary) {
                    outcome.text = options.levels
                                       ? ModelComparisonTableRecord(reference, referenceFit, *file, fit,
                                                                    *options.levels)
                                       : ModelComparisonTableRecord(reference, referenceFit, *file, fit);
                } else if (fit.Fitted()) {
                    const std::string referenceName = EscapedForMessage(reference.path);
                    const std::string fileName = EscapedForMessage(file->path);
                    outcome.text =
                        "\n" + FitBlock(*file, fit, options) + "  Against the reference:\n" +
                        (options.levels ? FormatFitComparisonAt(referenceFit, fit, *options.levels,
                                                                referenceName, fileName)
                                        : FormatStrainComparison(CompareFits(referenceFit, fit),
                                                                 referenceName, fileName));
                } else if (takes(*file)) {
                    outcome.text = "\n" + FitBlock(*file, fit, options);
                }
            } else if (options.tests) {
                // Only the tests are printed.
            } else if (options.summary) {
                outcome.text = options.levels ? ComparisonTableRecord(reference, *file, *options.levels)
                                              : ComparisonTableRecord(reference, *file);
            } else if (file->Ok()) {
                const std::string referenceName = EscapedForMessage(reference.path);
                const std::string fileName = EscapedForMessage(file->path);
                outcome.text =
                    "\n" + FileBlock(*file, options) + "  Against the reference:\n" +
                    (options.levels
                         ? FormatStrainComparisonAt(reference.state, file->state, *options.levels,
                                                    referenceName, fileName)
                         : FormatStrainComparison(CompareFits(reference.state.run, file->state.run),
                                                  referenceName, fileName));
            }
            if (testsAtEnd) outcome.analysed = std::move(file);
            return outcome;
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            if (outcome.analysed) {
                const AnalysedFile& file = *outcome.analysed;
                if (!takes(file)) {
                    strains.leftOut.push_back(file.path);
                } else if (++strains.analysed <= kMaxStrains) {
                    strains.set.Add({file.path, file.dataset});
                }
            }
            stopped = !output.Print(outcome);
            return !stopped;
        });
    if (stopped || !testsAtEnd) return status;

    if (!options.tests) {
        output.Write("\n" + TestsText(strains));
    } else if (strains.analysed > kMaxStrains) {
        output.Message("probit-batch: the tests take at most " + std::to_string(kMaxStrains) +
                       " files together (the reference and " + std::to_string(kMaxStrains - 1) +
                       " others), and " + std::to_string(strains.analysed) +
                       " were analysed; compare smaller groups of files\n");
        StrainTests none;
        none.status.stop = TestStop::TooManyDatasets;
        output.Write(StrainTestsCsv(strains.set, none));  // the header alone
        status = 1;
    } else {
        const StrainTests tests = TestStrains(strains.set);
        if (!tests.Available()) {
            output.Message("probit-batch: no tests: " + TestStatusText(tests.status) + "\n");
            status = 1;
        }
        output.Write(StrainTestsCsv(strains.set, tests));
    }
    return status;
}

// Results that cannot be written to standard output (a full disk, /dev/full)
// are lost: say so and fail rather than end as if all was well. The reason
// is that of the failed write.
int FinishOutput(int status, Output& output) {
    if (output.Flush()) return status;
    std::ostream& err = output.Err();
    err << "probit-batch: cannot write to standard output";
    if (output.Error() != 0) err << ": " << SystemErrorText(output.Error());
    err << "; the results are incomplete\n";
    return status == 0 ? 1 : status;
}

// The output files --only names: "report,fig", "curves". Gives why the text
// is refused, or an empty text.
std::string ParseOutputKinds(std::string_view text, OutputFileChoice& choice) {
    choice = {false, false, false, false};
    bool any = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view kind = text.substr(start, comma - start);
        start = comma + 1;
        if (kind == "report") {
            choice.report = true;
        } else if (kind == "fig") {
            choice.figureData = true;
        } else if (kind == "curves") {
            choice.probitCurves = choice.logDoseCurves = true;
        } else if (kind == "probit-curves") {
            choice.probitCurves = true;
        } else if (kind == "logdose-curves") {
            choice.logDoseCurves = true;
        } else if (kind == "data") {
            return "--only: 'data': probit-batch writes no data file (NAME-data.txt), since the data "
                   "already are a file; the figure data are 'fig'";
        } else {
            return "--only: unknown kind of output file " + Quoted(kind) +
                   "; the kinds are report, fig, curves, probit-curves and logdose-curves, separated "
                   "by commas";
        }
        any = true;
    }
    return any ? "" : "--only: no kind of output file given";
}

// A whole number of files at a time, 1 or more.
std::optional<unsigned> ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > 256) {
        return std::nullopt;
    }
    return jobs;
}

int RunOptions(const std::vector<std::string>& args, Output& output) {
    Options options;
    bool optionsEnded = false;
    auto usage = [&](const std::string& problem) {
        output.Message("probit-batch: " + problem + "\n" + kUsage);
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            output.Write(kUsage);
            return 0;
        } else if (!optionsEnded && arg == "--no-files") {
            options.writeFiles = false;
        } else if (!optionsEnded && arg == "--summary") {
            options.summary = true;
        } else if (!optionsEnded && arg == "--tests") {
            options.tests = true;
        } else if (!optionsEnded && arg == "--compare") {
            if (options.compare || !hasValue) return usage("--compare takes one reference file");
            options.compare = true;
            options.reference = args[++i];
        } else if (!optionsEnded && arg == "--only") {
            if (options.only || !hasValue) return usage("--only takes one list of kinds of output file");
            OutputFileChoice choice;
            const std::string problem = ParseOutputKinds(args[++i], choice);
            if (!problem.empty()) return usage(problem);
            options.only = choice;
        } else if (!optionsEnded && arg == "--ld") {
            if (options.levels || !hasValue) return usage("--ld takes one list of mortality levels");
            const LethalLevels levels = ParseLethalLevels(args[++i]);
            if (!levels.Ok()) return usage("--ld: " + LethalLevelsProblemText(levels));
            options.levels = levels.percents;
        } else if (!optionsEnded && arg == "--model") {
            if (options.model || !hasValue) return usage("--model takes one model");
            options.model = ParseResponseModel(args[++i]);
            if (!options.model) {
                return usage("--model: unknown model " + Quoted(args[i]) +
                             "; the models are probit, logit and cloglog");
            }
        } else if (!optionsEnded && arg == "--fit") {
            if (options.method || !hasValue) return usage("--fit takes one fit");
            options.method = ParseFitMethod(args[++i]);
            if (!options.method) {
                return usage("--fit: unknown fit " + Quoted(args[i]) +
                             "; the fits are classic and ml (maximum likelihood)");
            }
        } else if (!optionsEnded && arg == "--natural") {
            if (options.natural || !hasValue) return usage("--natural takes one word");
            options.natural = ParseNaturalMortality(args[++i]);
            if (!options.natural) {
                return usage("--natural: unknown word " + Quoted(args[i]) +
                             "; the natural mortality is fixed (the control's) or estimated");
            }
        } else if (!optionsEnded && arg == "--models") {
            options.models = true;
        } else if (!optionsEnded && arg == "--jobs") {
            const std::optional<unsigned> jobs =
                hasValue && options.jobs == 0 ? ParseJobs(args[i + 1]) : std::nullopt;
            if (!jobs) return usage("--jobs takes one whole number of files at a time, from 1 to 256");
            options.jobs = *jobs;
            ++i;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return usage("unknown option " + Quoted(arg));
        } else {
            options.files.push_back(arg);
        }
    }
    if (options.tests && !(options.compare && options.summary)) {
        return usage("--tests goes with --compare and --summary");
    }
    if (options.only && (!options.writeFiles || options.summary || options.compare)) {
        return usage(
            "--only chooses the output files, which --no-files, --summary and --compare do not "
            "write");
    }
    if (options.models) {
        if (options.model || options.method) {
            return usage(
                "--models fits every model by maximum likelihood; of --model, --fit and "
                "--natural only --natural goes with it");
        }
        if (options.compare || options.levels || options.only) {
            return usage("--models goes with --summary, --natural and --jobs only");
        }
    } else if (options.ChoiceGiven()) {
        const FitStatus problem = FitChoiceProblem(options.Choice());
        if (!problem.Ok())
            return usage("--natural estimated goes with --fit ml: " + FitStatusText(problem));
        if (options.only) {
            return usage(
                "--only chooses the output files, which hold the Run's classic probit fit; with "
                "--model, --fit or --natural no output file is written");
        }
        options.writeFiles = false;
    }
    if (options.files.empty()) {
        return usage(options.compare ? "no data file to compare with the reference"
                                     : "no data file given");
    }
    if (options.models) return CompareModelsOfEach(options, output);
    if (options.compare) return CompareEach(options, output);
    if (options.summary) return SummariseEach(options, output);
    return AnalyseEach(options, output);
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Output output(out, err);
    return FinishOutput(RunOptions(args, output), output);
}
