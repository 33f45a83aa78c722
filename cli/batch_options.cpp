#include "cli/batch_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "cli/ordered_jobs.h"
#include "core/discriminating_dose.h"
#include "core/lethal_levels.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "input/table_columns.h"
#include "output/status_text.h"

namespace {

// The output files --only names: "report,fig", "curves". Gives why the text
// is refused, or an empty text.
std::string ParseOutputKinds(std::string_view text, OutputFileChoice& choice) {
    choice = {.report = false, .figureData = false, .probitCurves = false, .logDoseCurves = false};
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

// A whole number of files at a time, from 1 to 256.
std::optional<unsigned> ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > 256) {
        return std::nullopt;
    }
    return jobs;
}

// One word of a few, given once, such as "--model probit": `noun` is what
// the word names ("model") and `choices` which words there are.
template <class Value>
std::string TakeWord(std::string_view option, const std::string* value, std::optional<Value>& slot,
                     std::optional<Value> (*parse)(std::string_view), const char* noun,
                     const char* choices) {
    if (slot || !value) return std::string(option) + " takes one " + noun;
    slot = parse(*value);
    if (!slot) return std::string(option) + ": unknown " + noun + " " + Quoted(*value) + "; " + choices;
    return "";
}

// A file, a folder or a name, given once and not empty; `usage` says what
// the option takes.
std::string TakeText(const std::string* value, std::string& slot, const char* usage) {
    if (!slot.empty() || !value || value->empty()) return usage;
    slot = *value;
    return "";
}

// The fit each line is made by: --model, --fit, --natural.
std::string TakeFitChoice(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--model") {
        return TakeWord(option, value, options.model, ParseResponseModel, "model",
                        "the models are probit, logit and cloglog");
    }
    if (option == "--fit") {
        return TakeWord(option, value, options.method, ParseFitMethod, "fit",
                        "the fits are classic and ml (maximum likelihood)");
    }
    return TakeWord(option, value, options.natural, ParseNaturalMortality, "word",
                    "the natural mortality is fixed (the control's) or estimated");
}

// The conventions of the limits and of the dose axis: --heterogeneity,
// --limits, --measure.
std::string TakeConvention(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--heterogeneity") {
        return TakeWord(option, value, options.heterogeneity, ParseApplyHeterogeneity, "rule",
                        "the heterogeneity factor is applied when significant (significant), always "
                        "or never");
    }
    if (option == "--limits") {
        return TakeWord(option, value, options.limits, ParseLimitsMethod, "kind of limits",
                        "the kinds are fiducial (Fieller's theorem), delta (the delta method) and "
                        "profile (profile likelihood)");
    }
    return TakeWord(option, value, options.measure, ParseDoseMeasure, "measure",
                    "the dose axis measures a dose, a concentration or a time");
}

// The mortality levels of the lethal doses: --ld.
std::string TakeLevels(std::string_view, const std::string* value, BatchOptions& options) {
    if (options.levels || !value) return "--ld takes one list of mortality levels";
    const LethalLevels levels = ParseLethalLevels(*value);
    if (!levels.Ok()) return "--ld: " + LethalLevelsProblemText(levels);
    options.levels = levels.percents;
    return "";
}

// What the files are compared with: --compare's reference, and each
// --synergist pair, which may be given many times.
std::string TakeComparison(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--compare") {
        if (options.compare || !value) return "--compare takes one reference file";
        options.compare = true;
        options.reference = *value;
        return "";
    }
    if (!value || value->find('=') == std::string::npos)
        return "--synergist takes WITHOUT=WITH: the file without the synergist and the file with it";
    options.synergistTexts.push_back(*value);
    return "";
}

// The single-dose tests and the discriminating dose: --diagnostic, --scheme,
// --diagnostic-dose, --times.
std::string TakeDiagnostic(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--diagnostic") {
        return TakeText(value, options.diagnostic, "--diagnostic takes one file of tests");
    }
    if (option == "--scheme") {
        return TakeText(value, options.scheme, "--scheme takes one scheme: who, cdc or a scheme file");
    }
    if (option == "--diagnostic-dose") {
        return TakeText(value, options.diagnosticDose, "--diagnostic-dose takes one reference file");
    }
    const StrictNumber number = value ? ParseStrictNumber(*value) : StrictNumber{};
    if (options.times || !number.value || !(*number.value > 0) ||
        *number.value > kMostDiscriminatingTimes) {
        return "--times takes one multiple of the lethal dose, above 0 and at most 1000";
    }
    options.times = *number.value;
    return "";
}

// The table whose datasets are read in place of data files: --table,
// --sheet, --columns.
std::string TakeTableSource(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--table") return TakeText(value, options.table, "--table takes one table file");
    if (option == "--sheet") return TakeText(value, options.sheet, "--sheet takes one sheet's name");
    if (!options.columns.empty() || !value || value->empty()) {
        return "--columns takes one list of roles and columns, such as "
               "population=Site,dose=Conc,tested=Total,dead=Dead";
    }
    const MappingParse form = ParseMappingText(*value, {});
    if (!form.problem.empty()) return "--columns: " + form.problem;
    options.columns = *value;
    return "";
}

// What is written, and how many files at a time: --only, --xlsx,
// --data-files, --jobs.
std::string TakeOutputs(std::string_view option, const std::string* value, BatchOptions& options) {
    if (option == "--only") {
        if (options.only || !value) return "--only takes one list of kinds of output file";
        OutputFileChoice choice;
        const std::string problem = ParseOutputKinds(*value, choice);
        if (!problem.empty()) return problem;
        options.only = choice;
        return "";
    }
    if (option == "--xlsx") return TakeText(value, options.xlsx, "--xlsx takes one workbook to write");
    if (option == "--data-files") {
        return TakeText(value, options.dataFiles, "--data-files takes one folder for the data files");
    }
    const std::optional<unsigned> jobs = value && options.jobs == 0 ? ParseJobs(*value) : std::nullopt;
    if (!jobs) return "--jobs takes one whole number of files at a time, from 1 to 256";
    options.jobs = *jobs;
    return "";
}

// An option that takes the next argument as its value, and the family of
// options that reads it. The reader is given the value (none when the
// option is the last argument) and gives why it is wrong usage, or an empty
// text.
struct ValueOption {
    std::string_view name;
    std::string (*read)(std::string_view option, const std::string* value, BatchOptions& options);
};

constexpr ValueOption kValueOptions[] = {
    {"--model", TakeFitChoice},
    {"--fit", TakeFitChoice},
    {"--natural", TakeFitChoice},
    {"--heterogeneity", TakeConvention},
    {"--limits", TakeConvention},
    {"--measure", TakeConvention},
    {"--ld", TakeLevels},
    {"--compare", TakeComparison},
    {"--synergist", TakeComparison},
    {"--diagnostic", TakeDiagnostic},
    {"--scheme", TakeDiagnostic},
    {"--diagnostic-dose", TakeDiagnostic},
    {"--times", TakeDiagnostic},
    {"--table", TakeTableSource},
    {"--sheet", TakeTableSource},
    {"--columns", TakeTableSource},
    {"--only", TakeOutputs},
    {"--xlsx", TakeOutputs},
    {"--data-files", TakeOutputs},
    {"--jobs", TakeOutputs},
};

// The option of that name that takes a value, or none.
const ValueOption* ValueOptionNamed(std::string_view name) {
    const auto found = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                    [name](const ValueOption& option) { return option.name == name; });
    return found == std::end(kValueOptions) ? nullptr : found;
}

// Sets the option `arg` if it is one that takes no value; false when it is
// none of them.
bool SetFlag(const std::string& arg, BatchOptions& options) {
    if (arg == "--no-files") {
        options.writeFiles = false;
    } else if (arg == "--summary") {
        options.summary = true;
    } else if (arg == "--tests") {
        options.tests = true;
    } else if (arg == "--models") {
        options.models = true;
    } else if (arg == "--csv-sheets") {
        options.csvSheets = true;
    } else if (arg == "--pool-replicates") {
        options.poolReplicates = true;
    } else {
        return false;
    }
    return true;
}

// Why the choice cannot be fitted, as wrong usage; or an empty text.
std::string ChoiceProblem(const BatchOptions& options) {
    const FitStatus problem = FitChoiceProblem(options.Choice());
    if (problem.Ok()) return "";
    const char* option = problem.stop == FitStop::ProfileLimitsNeedMaximumLikelihood
                             ? "--limits profile"
                             : "--natural estimated";
    return std::string(option) + " goes with --fit ml: " + FitStatusText(problem);
}

}  // namespace

std::string ReadSynergists(BatchOptions& options) {
    const auto isFile = [&](const std::string& path) {
        return std::find(options.files.begin(), options.files.end(), path) != options.files.end();
    };
    for (const std::string& text : options.synergistTexts) {
        std::optional<BatchOptions::SynergistPair> pair;
        for (std::size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) {
            const std::string without = text.substr(0, at);
            const std::string with = text.substr(at + 1);
            if ((without == options.reference || isFile(without)) && isFile(with) && with != without) {
                pair = BatchOptions::SynergistPair{without, with};
                break;
            }
        }
        if (!pair && options.tableInputs) {
            return "--synergist " + Quoted(text) +
                   ": WITHOUT=WITH names the dataset of the table without the synergist (the reference "
                   "or another dataset) and another dataset, tested with it, by their labels";
        }
        if (!pair) {
            return "--synergist " + Quoted(text) +
                   ": WITHOUT=WITH names the file without the synergist (the reference or a FILE) and "
                   "another FILE, tested with it";
        }
        if (!options.WithoutSynergistOf(pair->with).empty())
            return "--synergist: " + Quoted(pair->with) + " is given twice as tested with a synergist";
        options.synergists.push_back(*pair);
    }
    return "";
}

namespace {

// Why the options of tables and workbooks are wrong usage; or an empty text.
std::string TableProblem(const BatchOptions& options) {
    const bool table = !options.table.empty();
    if (!table) {
        if (!options.sheet.empty() && options.diagnostic.empty())
            return "--sheet goes with --table or --diagnostic";
        if (!options.columns.empty()) return "--columns goes with --table";
        if (options.poolReplicates) return "--pool-replicates goes with --table";
        if (!options.dataFiles.empty()) return "--data-files goes with --table";
    } else {
        if (!options.files.empty())
            return "--table reads its datasets from the table; no data file goes with it";
        if (!options.diagnostic.empty())
            return "--table gives dose-response datasets; --diagnostic reads single-dose tests from a "
                   "file of its own";
        if (options.only) return "--only chooses output files, which --table does not write";
    }
    if (options.csvSheets && options.xlsx.empty()) return "--csv-sheets goes with --xlsx";
    if (!options.xlsx.empty() && !(options.summary || options.compare)) {
        return "--xlsx goes with --summary or --compare";
    }
    if (!options.xlsx.empty() &&
        (options.models || !options.diagnosticDose.empty() || !options.diagnostic.empty())) {
        return "--xlsx writes the lines, lethal doses and ratios of --summary or --compare";
    }
    return "";
}

// Why the options, each right on its own, are wrong usage together, or
// without a file; or an empty text.
std::string CombinationProblem(BatchOptions& options) {
    if (const std::string problem = TableProblem(options); !problem.empty()) return problem;
    const bool diagnostic = !options.diagnostic.empty();
    const bool dose = !options.diagnosticDose.empty();
    if (diagnostic && dose) return "--diagnostic and --diagnostic-dose go one at a time";
    if (!options.scheme.empty() && !diagnostic) return "--scheme goes with --diagnostic";
    if (options.times && !dose) return "--times goes with --diagnostic-dose";
    if (diagnostic) {
        if (!options.files.empty())
            return "--diagnostic reads its one file of tests; no data file goes with it";
        if (options.compare || options.models || options.ChoiceGiven() || options.levels ||
            options.only || options.tests || !options.writeFiles || options.jobs > 0 ||
            !options.synergistTexts.empty()) {
            return "--diagnostic goes with --scheme, --sheet and --summary only";
        }
        return "";
    }
    if (dose) {
        if (!options.files.empty())
            return "--diagnostic-dose reads its one reference file; no data file goes with it";
        if (options.compare || options.models || options.only || options.tests || !options.writeFiles ||
            options.jobs > 0 || !options.synergistTexts.empty()) {
            return "--diagnostic-dose goes with --ld, --times, --model, --fit, --natural, "
                   "--heterogeneity, --limits, --measure and --summary only";
        }
        if (options.levels && options.levels->size() != 1)
            return "--diagnostic-dose takes one level of --ld";
        return ChoiceProblem(options);
    }
    if (!options.synergistTexts.empty()) {
        if (!options.compare) return "--synergist goes with --compare";
        if (options.tests) {
            return "--synergist adds the synergism ratios to the comparison of each file, which --tests "
                   "does not print";
        }
        // A table's datasets are paired once the table has been read, by their labels.
        if (options.table.empty()) {
            if (const std::string problem = ReadSynergists(options); !problem.empty()) return problem;
        }
    }
    if (options.tests && !(options.compare && options.summary)) {
        return "--tests goes with --compare and --summary";
    }
    if (options.only && (!options.writeFiles || options.summary || options.compare)) {
        return "--only chooses the output files, which --no-files, --summary and --compare do not "
               "write";
    }
    if (options.models) {
        if (options.model || options.method) {
            return "--models fits every model by maximum likelihood; of --model, --fit and "
                   "--natural only --natural goes with it";
        }
        if (options.compare || options.levels || options.only || options.ConventionsGiven()) {
            return "--models goes with --summary, --natural and --jobs only";
        }
    } else if (options.ChoiceGiven()) {
        if (const std::string problem = ChoiceProblem(options); !problem.empty()) return problem;
        if (options.only) {
            return "--only chooses the output files, which hold the Run's classic probit fit; with "
                   "--model, --fit, --natural, --heterogeneity, --limits or --measure no output file is "
                   "written";
        }
    }
    if (options.files.empty() && options.table.empty()) {
        return options.compare ? "no data file to compare with the reference" : "no data file given";
    }
    return "";
}

}  // namespace

BatchArguments ReadBatchArguments(const std::vector<std::string>& args) {
    BatchArguments read;
    BatchOptions& options = read.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded) {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            read.help = true;
            return read;
        } else if (const ValueOption* option = ValueOptionNamed(arg)) {
            read.problem = option->read(arg, i + 1 < args.size() ? &args[i + 1] : nullptr, options);
            if (!read.problem.empty()) return read;
            ++i;
        } else if (!SetFlag(arg, options)) {
            if (arg.size() > 1 && arg[0] == '-') {
                read.problem = "unknown option " + Quoted(arg);
                return read;
            }
            options.files.push_back(arg);
        }
    }
    read.problem = CombinationProblem(options);
    // The output files hold the Run's report; a chosen fit is printed only.
    if (read.problem.empty() && !options.models && options.ChoiceGiven()) options.writeFiles = false;
    // Single-dose tests and the discriminating dose only print; so do the
    // datasets of a table, which have no data file to write beside.
    if (!options.diagnostic.empty() || !options.diagnosticDose.empty() || !options.table.empty()) {
        options.writeFiles = false;
    }
    return read;
}

unsigned FilesAtATime(const BatchOptions& options) {
    const unsigned processors = AvailableProcessors();
    return options.jobs > 0 ? std::min(options.jobs, processors) : processors;
}
