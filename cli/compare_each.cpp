#include "cli/compare_each.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_results.h"
#include "cli/table_inputs.h"
#include "core/message_text.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/strain_comparison.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/model_summary.h"
#include "output/status_text.h"
#include "output/strain_report.h"
#include "output/summary_table.h"

namespace {

// The comparison of the reference and the files analysed, for the tests
// across them, labelled by their paths. The tests name each file whose line
// could not be fitted.
struct TestedStrains {
    StrainSet set;
    TextConventions conventions;
    std::vector<std::string> leftOut;  // files that could not be analysed
    int analysed = 1;                  // the reference and the files analysed
};

// The ratios' names of the table: rr10, rr50 and rr90, or those of --ld.
std::vector<std::string> RatioNames(const BatchOptions& options) {
    if (!options.levels) return {"rr10", "rr50", "rr90"};
    std::vector<std::string> names;
    for (double percent : *options.levels) names.push_back("rr" + PlainNumberText(percent));
    return names;
}

// The table's last columns: the conventions' when one is given, the
// synergism ratios' with --synergist.
std::vector<std::string> MoreColumns(const BatchOptions& options) {
    std::vector<std::string> columns;
    if (options.ConventionsGiven()) columns = ConventionColumns();
    if (!options.synergists.empty()) {
        const std::vector<std::string> synergism = SynergismColumns(RatioNames(options));
        columns.insert(columns.end(), synergism.begin(), synergism.end());
    }
    return columns;
}

// What comes before the files: the table's header (none when only the
// tests are printed, at the end), after any warning of the reference; or
// the reference's own block of text.
void PrintHead(const BatchOptions& options, const AnalysedFile& reference, const ModelFit& referenceFit,
               BatchOutput& output) {
    if (!options.summary) {
        output.Write("Reference: " + (options.ChoiceGiven() ? FitBlock(reference, referenceFit, options)
                                                            : FileBlock(reference, options)));
        return;
    }
    if (!reference.warning.empty()) {
        output.Message("probit-batch: " + EscapedForMessage(reference.path) + ": " + reference.warning +
                       "\n");
    }
    if (options.tests) {
        // The table of the tests follows at the end.
    } else if (options.ChoiceGiven()) {
        output.Write(options.levels ? ModelComparisonTableHeader(*options.levels, MoreColumns(options))
                                    : ModelComparisonTableHeader(MoreColumns(options)));
    } else {
        output.Write(options.levels ? ComparisonTableHeader(*options.levels, MoreColumns(options))
                                    : ComparisonTableHeader(MoreColumns(options)));
    }
}

// The synergism ratios of a file tested with a synergist against the file
// tested without it, at the levels of the ratios: a readable block, or the
// fields of the table; why there are none (the other file not analysed or
// not fitted) for standard error.
struct Synergism {
    std::string text;
    std::vector<std::string> fields;
    std::string problem;
};

Synergism SynergismOf(const BatchOptions& options, const AnalysedFile& file, const ModelFit& fit) {
    Synergism synergism;
    const std::string withoutPath = options.WithoutSynergistOf(file.path);
    const std::size_t ratios = RatioNames(options).size();
    if (withoutPath.empty() || !fit.Fitted()) {
        synergism.fields.assign(1 + 4 * ratios, "");
        if (!withoutPath.empty()) synergism.fields[0] = CsvText(withoutPath);
        return synergism;
    }
    synergism.fields.push_back(CsvText(withoutPath));
    const AnalysedFile without = AnalyseNamed(options, withoutPath);
    const ModelFit withoutFit = options.ChoiceGiven() ? FitOf(without, options.Choice())
                                                      : (without.Ok() ? without.run : ModelFit());
    if (!FitTakes(options, without) || !withoutFit.Fitted()) {
        synergism.fields.resize(1 + 4 * ratios);
        synergism.problem =
            "probit-batch: " + EscapedForMessage(file.path) +
            ": no synergism ratio: the file without the synergist, " + EscapedForMessage(withoutPath) +
            ", " +
            (FitTakes(options, without) ? "cannot be fitted: " + FitStatusText(withoutFit.status)
                                        : "cannot be analysed: " + without.problem) +
            "\n";
        return synergism;
    }
    // SR = LD(without) / LD(with): the ratio test with the file with the
    // synergist as its reference, at the ratios' own values of the levels;
    // SR10 is shown, as RR10 is, when the two lines are not parallel.
    std::vector<LethalDoseRatio> ratiosOf;
    std::vector<std::string> names;
    const ParallelismTest parallelism = TestParallelism(fit.line, withoutFit.line);
    std::vector<bool> shown;
    if (options.levels) {
        for (double percent : *options.levels) {
            ratiosOf.push_back(
                SynergismRatio(withoutFit.line, fit.line, ExactLineValue(fit.choice.model, percent)));
            names.push_back("SR" + PlainNumberText(percent));
            shown.push_back(true);
        }
    } else {
        // At the values of the levels that the resistance ratios take
        // (CompareFits): the Run's tabled probits where it has them.
        for (double percent : {10.0, 50.0, 90.0})
            ratiosOf.push_back(
                SynergismRatio(withoutFit.line, fit.line, LineValueAtLevel(fit, percent)));
        names = {"SR10", "SR50", "SR90"};
        shown = {!parallelism.parallel, true, true};
    }
    const std::string withName = EscapedForMessage(file.path);
    const std::string withoutName = EscapedForMessage(withoutPath);
    synergism.text = "  Against " + withoutName + ", the same population without the synergist:\n" +
                     ParallelismLine(parallelism);
    for (std::size_t i = 0; i < ratiosOf.size(); ++i) {
        AddRatioFields(synergism.fields, ratiosOf[i]);
        if (shown[i]) synergism.text += SynergismLine(names[i], ratiosOf[i], withName, withoutName);
    }
    return synergism;
}

// The fields after a table's record: the conventions' and the synergism ratios'.
std::vector<std::string> MoreFields(const BatchOptions& options, const Synergism& synergism) {
    std::vector<std::string> fields;
    if (options.ConventionsGiven())
        fields = ConventionFields(options.Choice(), options.Conventions().measure);
    if (!options.synergists.empty())
        fields.insert(fields.end(), synergism.fields.begin(), synergism.fields.end());
    return fields;
}

// A file against the reference by the chosen fit: its table row, or its
// block of text with the ratios when its line was fitted, its block alone
// when the fit refused it, nothing when the file was refused.
std::string FitComparison(const BatchOptions& options, const AnalysedFile& reference,
                          const ModelFit& referenceFit, const AnalysedFile& file, const ModelFit& fit,
                          const Synergism& synergism) {
    if (options.summary) {
        const std::vector<std::string> more = MoreFields(options, synergism);
        return options.levels ? ModelComparisonTableRecord(reference, referenceFit, file, fit,
                                                           *options.levels, more)
                              : ModelComparisonTableRecord(reference, referenceFit, file, fit, more);
    }
    if (fit.Fitted()) {
        const std::string referenceName = EscapedForMessage(reference.path);
        const std::string fileName = EscapedForMessage(file.path);
        return "\n" + FitBlock(file, fit, options) + "  Against the reference:\n" +
               (options.levels
                    ? FormatFitComparisonAt(referenceFit, fit, *options.levels, referenceName, fileName)
                    : FormatStrainComparison(CompareFits(referenceFit, fit), referenceName, fileName)) +
               synergism.text;
    }
    if (FitTakes(options, file)) return "\n" + FitBlock(file, fit, options);
    return "";
}

// A file against the reference by the Runs: its table row, or its block of
// text with the ratios; nothing when the file was refused.
std::string RunComparison(const BatchOptions& options, const AnalysedFile& reference,
                          const AnalysedFile& file, const Synergism& synergism) {
    if (options.summary) {
        const std::vector<std::string> more = MoreFields(options, synergism);
        return options.levels ? ComparisonTableRecord(reference, file, *options.levels, more)
                              : ComparisonTableRecord(reference, file, more);
    }
    if (!file.Ok()) return "";
    const std::string referenceName = EscapedForMessage(reference.path);
    const std::string fileName = EscapedForMessage(file.path);
    return "\n" + FileBlock(file, options) + "  Against the reference:\n" +
           (options.levels ? FormatStrainComparisonAt(reference.run, file.run, *options.levels,
                                                      referenceName, fileName)
                           : FormatStrainComparison(CompareFits(reference.run, file.run), referenceName,
                                                    fileName)) +
           synergism.text;
}

// One file against the reference: its messages and, unless only the tests
// are printed, its comparison. Keeps the file's analysis when the tests at
// the end need it.
FileOutcome CompareOne(const BatchOptions& options, const AnalysedFile& reference,
                       const ModelFit& referenceFit, std::size_t index, bool keepAnalysis) {
    FileOutcome outcome;
    auto file = std::make_unique<AnalysedFile>(AnalyseInput(options, index));
    if (!FitTakes(options, *file)) {
        outcome.errors = ProblemMessage(*file);
        outcome.failed = true;
    }
    if (options.ChoiceGiven()) {
        const ModelFit fit = FitOf(*file, options.Choice());
        if (FitTakes(options, *file) && !fit.Fitted()) {
            outcome.errors = FitProblemMessage(*file, fit);
            outcome.failed = true;
        }
        const Synergism synergism = SynergismOf(options, *file, fit);
        if (!options.tests)
            outcome.text = FitComparison(options, reference, referenceFit, *file, fit, synergism);
        outcome.errors += synergism.problem;
        outcome.failed = outcome.failed || !synergism.problem.empty();
    } else if (!options.tests) {
        const Synergism synergism = SynergismOf(options, *file, file->Ok() ? file->run : ModelFit());
        outcome.text = RunComparison(options, reference, *file, synergism);
        outcome.errors += synergism.problem;
        outcome.failed = outcome.failed || !synergism.problem.empty();
    }
    if (keepAnalysis) outcome.analysed = std::move(file);
    return outcome;
}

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
    return text + StrainTestsText(strains.set, TestStrains(strains.set), strains.conventions);
}

// The tests across the reference and the files analysed, at the end: as
// text, or with --tests as a table. False when the table's tests cannot be
// made (the message says why; the table is its header alone).
bool PrintTests(const BatchOptions& options, const TestedStrains& strains, BatchOutput& output) {
    if (!options.tests) {
        output.Write("\n" + TestsText(strains));
        return true;
    }
    if (strains.analysed > kMaxStrains) {
        output.Message("probit-batch: the tests take at most " + std::to_string(kMaxStrains) +
                       " files together (the reference and " + std::to_string(kMaxStrains - 1) +
                       " others), and " + std::to_string(strains.analysed) +
                       " were analysed; compare smaller groups of files\n");
        StrainTests none;
        none.status.stop = TestStop::TooManyDatasets;
        output.Write(StrainTestsCsv(strains.set, none, strains.conventions));  // the header alone
        return false;
    }
    const StrainTests tests = TestStrains(strains.set);
    if (!tests.Available())
        output.Message("probit-batch: no tests: " + TestStatusText(tests.status) + "\n");
    output.Write(StrainTestsCsv(strains.set, tests, strains.conventions));
    return tests.Available();
}

}  // namespace

int CompareEach(const BatchOptions& options, BatchOutput& output) {
    const AnalysedFile reference = AnalyseNamed(options, options.reference);
    if (!FitTakes(options, reference)) {
        output.Message("probit-batch: the reference cannot be analysed, so nothing was compared: " +
                       reference.problem + "\n");
        return 1;
    }
    const bool chosen = options.ChoiceGiven();
    const ModelFit referenceFit = chosen ? FitModel(reference.dataset, options.Choice()) : ModelFit();
    if (chosen && !referenceFit.Fitted()) {
        output.Message("probit-batch: the reference's line cannot be fitted, so nothing was compared: " +
                       EscapedForMessage(reference.path) + ": " + FitChoiceText(referenceFit.choice) +
                       ": " + FitStatusText(referenceFit.status) + "\n");
        return 1;
    }
    const bool testsAtEnd = options.tests || (!options.summary && options.files.size() >= 2);
    TestedStrains strains;
    strains.conventions = options.Conventions();
    strains.set.Add({reference.path, reference.dataset});
    if (chosen) strains.set.SetFitChoice(options.Choice());  // refused choices never come here

    int status = 0;
    PrintHead(options, reference, referenceFit, output);
    if (!output.Ok()) return status;
    bool stopped = false;
    ForEachFile(
        options,
        [&](std::size_t index) {
            return CompareOne(options, reference, referenceFit, index, testsAtEnd);
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            if (outcome.analysed) {
                const AnalysedFile& file = *outcome.analysed;
                if (!FitTakes(options, file)) {
                    strains.leftOut.push_back(file.path);
                } else if (++strains.analysed <= kMaxStrains) {
                    strains.set.Add({file.path, file.dataset});
                }
            }
            stopped = !output.Print(outcome);
            return !stopped;
        });
    if (stopped || !testsAtEnd) return status;
    if (!PrintTests(options, strains, output)) status = 1;
    return status;
}
