#include "output/strain_report.h"

#include <cmath>

#include "core/message_text.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/model_summary.h"
#include "output/result_workbook.h"
#include "output/run_summary.h"
#include "output/status_text.h"

namespace {

std::string Number(double value) {
    return PlainNumberText(value);
}

// A likelihood ratio or F: 4 decimals.
std::string Statistic(double value) {
    return PlainNumberText(ScaledRound(value, 4));
}

// "p = 0.0123", or "p < 1E-300" for a tail too small for a number.
std::string PText(const char* name, double p) {
    if (p == 0) return std::string(name) + " < 1E-300";
    return std::string(name) + " = " + SignificantNumberText(p, 4);
}

// A dataset's label as the texts quote it: whole, and safe to print.
std::string QuotedLabel(const std::string& label) {
    return Quoted(label, kWholeText);
}

std::string YesNo(bool yes) {
    return yes ? "yes" : "no";
}

std::string RatioName(double percent) {
    return "RR" + Number(percent);
}

// "yes"/"no" when the ratio has a verdict; empty when it has none.
std::string RatioSignificance(const LethalDoseRatio& ratio) {
    return ratio.HasVerdict() ? YesNo(ratio.SignificantlyDifferent()) : "";
}

std::string SynergismName(double percent) {
    return "SR" + Number(percent);
}

// A lethal dose's limits by its method (fiducial limits exist while the
// line's g is below 1), each with every digit or to `digits` significant
// digits (see LimitsText).
std::string LevelLimits(const StrainLevelResult& level, int digits = kEveryDigit) {
    return LimitsText(level.lethalDose.lower, level.lethalDose.upper, level.lethalDose.limitsExist,
                      digits);
}

std::string LethalDoseLine(const StrainLevelResult& level, DoseMeasure measure) {
    return "  " + LethalLevelName(level.percent, measure) + " = " + Number(level.lethalDose.dose) +
           "  (95% " + LimitsWords(level.lethalDose.method) + " " + LevelLimits(level) + ")\n";
}

std::string DatasetBlock(int number, const StrainRow& row, const std::string& referenceLabel,
                         DoseMeasure measure) {
    const MeasureRecord& words = MeasureOf(measure);
    std::string text = std::to_string(number) + ". " + row.label;
    text += row.reference ? "   (reference)\n" : "\n";
    text += "  File: " +
            (row.filePath.empty() ? std::string("data typed into the main window") : row.filePath) +
            "\n";
    if (row.withoutSynergist >= 0) {
        text += "  With synergist: the same population as " + QuotedLabel(row.withoutSynergistLabel) +
                ", tested with the synergist\n";
    }
    text += std::string("  ") + words.capitals + " used: " + std::to_string(row.dosesUsed) + "\n";
    if (!row.status.Ok()) return text + "  Not fitted: " + FitStatusText(row.status) + "\n";
    if (row.choice.IsRunLine()) {
        text += "  Probit line: y = " + Number(row.interceptA) + " + " + Number(row.slopeB) +
                " x   (x = log10 " + words.noun + ")\n";
    } else {
        text += "  " + LineText(row.choice.model, row.interceptA, row.slopeB, measure) + "\n";
        text += "  a = " + Number(row.interceptA) + " ± " + Number(row.interceptStdError) +
                " (standard error)\n";
    }
    text += "  b = " + Number(row.slopeB) + " ± " + Number(row.slopeStdError) + " (standard error)\n";
    if (row.choice.natural == NaturalMortality::Estimated) {
        text += "  Natural mortality = " + Number(row.naturalMortality) + " ± " +
                Number(row.naturalMortalityStdError) + " (standard error), estimated\n";
    }
    text += "  Chi-square = " + Number(row.chiSquare) + " with " + std::to_string(row.df) + " df";
    text += HeterogeneityWords(row.heterogeneous, row.h, row.choice.heterogeneity);
    text += "\n  g = " + Number(row.g);
    const bool fiducial = row.choice.limits == LimitsMethod::Fiducial;
    text += row.g < 1 || !fiducial ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (const StrainLevelResult& level : row.levels) text += LethalDoseLine(level, measure);
    for (const StrainLevelResult& level : row.levels) {
        if (level.ratio) {
            text += RatioLine(RatioName(level.percent), *level.ratio, QuotedLabel(referenceLabel),
                              QuotedLabel(row.label));
        }
    }
    for (const StrainLevelResult& level : row.levels) {
        if (level.synergism) {
            text += SynergismLine(SynergismName(level.percent), *level.synergism, QuotedLabel(row.label),
                                  QuotedLabel(row.withoutSynergistLabel));
        }
    }
    return text;
}

// ", F = 12.3 on (2, 14) df" for heterogeneous data, nothing otherwise.
std::string FPart(const LikelihoodRatioTest& test) {
    if (!test.scaledByHeterogeneity) return "";
    return ", F = " + Statistic(test.fStatistic) + " on (" + std::to_string(test.df) + ", " +
           std::to_string(test.denominatorDf) + ") df";
}

std::string OverallTestLine(const char* name, const LikelihoodRatioTest& test, const char* rejected,
                            const char* kept) {
    std::string line = std::string("  ") + name + ": ";
    if (!test.Available()) return line + TestStatusText(test.status) + "\n";
    line += "LR = " + Statistic(test.statistic) + " with " + std::to_string(test.df) + " df" +
            FPart(test) + ", " + PText("p", test.PValue()) + ": ";
    return line + (test.Rejected() ? rejected : kept) + "\n";
}

std::string HeterogeneityNote(const StrainSet& set, const StrainTests& tests) {
    const PooledHeterogeneity& pooled = tests.heterogeneity;
    std::string names;
    int count = 0;
    for (std::size_t i = 0; i < tests.fits.size(); ++i) {
        if (!tests.fits[i].line.Heterogeneous()) continue;
        if (count++ > 0) names += ", ";
        names += QuotedLabel(set.Strains()[i].label);
    }
    // Under "always" the factor applies to a line whose chi-square / df
    // exceeds 1, significant or not.
    const bool always = tests.choice.heterogeneity == ApplyHeterogeneity::Always;
    std::string text = std::string(always ? "  Heterogeneity factor applied (chi-square / df above 1, "
                                            "\"always\"): "
                                          : "  Heterogeneous (chi-square significant at 5 %): ") +
                       names + ". So each likelihood ratio is tested as F = (LR / df) / h on (df, " +
                       std::to_string(pooled.df) +
                       ") df, with h = sum of chi-square / sum of df = " + Statistic(pooled.chiSquare) +
                       " / " + std::to_string(pooled.df) + " = ";
    if (pooled.RaisedToOne()) {
        return text + Statistic(pooled.chiSquare / pooled.df) +
               " over the datasets tested, taken as 1: heterogeneity can only widen a test.\n";
    }
    return text + Statistic(pooled.h) + " over the datasets tested.\n";
}

// The datasets left out of the tests, each with why its line was not fitted.
std::string LeftOutText(const StrainSet& set, const StrainTests& tests) {
    if (tests.leftOut.empty()) return "";
    std::string text = "Left out of the tests, as their lines could not be fitted:\n";
    for (int i : tests.leftOut) {
        text += "  " + QuotedLabel(set.Strains()[i].label) + ": " + FitStatusText(tests.fits[i].status) +
                "\n";
    }
    return text;
}

std::string ParallelismVerdict(const ParallelismTest& test) {
    return test.parallel ? "parallel" : "not parallel; the ratio depends on the mortality level";
}

const std::vector<std::string>& TableColumns() {
    static const std::vector<std::string> columns = {
        "dataset",  "file", "reference",  "doses",    "a",
        "b",        "se_b", "chi_square", "df",       "heterogeneous",
        "h",        "g",    "level",      "ld",       "ld_lower",
        "ld_upper", "rr",   "rr_lower",   "rr_upper", "rr_significant",
        "rr_note"};
    return columns;
}

const std::vector<std::string>& TestColumns() {
    static const std::vector<std::string> columns = {
        "test",  "first",   "second",           "statistic", "df",  "f",
        "f_df2", "p_value", "adjusted_p_value", "verdict",   "note"};
    return columns;
}

// The fields of a likelihood-ratio test from statistic to p_value.
std::vector<std::string> TestFields(const LikelihoodRatioTest& test) {
    // Five empty fields hold the places of the numbers, so that the verdict and the note stay
    // under their own columns.
    if (!test.Available()) return {"", "", "", "", ""};
    return {CsvNumber(test.statistic), std::to_string(test.df),
            test.scaledByHeterogeneity ? CsvNumber(test.fStatistic) : "",
            test.scaledByHeterogeneity ? std::to_string(test.denominatorDf) : "",
            CsvNumber(test.PValue())};
}

}  // namespace

namespace {

// Whether the chi-square is significant, and under a rule other than the
// Run's whether the factor was applied all the same or not at all.
std::string HeterogeneousCell(const StrainRow& row) {
    if (row.h > 1 && !row.heterogeneous) return "no, h " + SignificantNumberText(row.h, 4) + " applied";
    if (row.h <= 1 && row.heterogeneous) return "yes, h not applied";
    return YesNo(row.heterogeneous);
}

// The three cells of a ratio (RR or SR): the ratio, its limits and whether it
// differs from 1 or from the reference, the limits and verdict marked and
// noted when unreliable.
std::vector<StrainTableCell> RatioCells(const LethalDoseRatio& ratio, const std::string& note,
                                        bool& anyUnreliable) {
    StrainTableCell value = {SignificantNumberText(ratio.ratio, 3), Number(ratio.ratio)};
    StrainTableCell limits = {RatioLimitsText(ratio, 3), RatioLimitsText(ratio)};
    StrainTableCell verdict = {RatioSignificance(ratio), RatioSignificance(ratio)};
    const bool unreliable = ratio.LimitsUnreliable();
    for (StrainTableCell* cell : {&limits, &verdict}) {
        cell->note = note;
        cell->unreliable = unreliable;
        if (unreliable) cell->text += std::string(" ") + kUnreliableMark;
    }
    anyUnreliable = anyUnreliable || unreliable;
    return {value, limits, verdict};
}

// The note of a synergism ratio's cells: the direction in words, then why
// its limits are missing or unreliable.
std::string SynergismCellNote(const LethalDoseRatio& synergism, const StrainRow& row) {
    std::string note = SynergismWords(synergism);
    const std::string why =
        SynergismNote(synergism, QuotedLabel(row.label), QuotedLabel(row.withoutSynergistLabel));
    if (!why.empty()) note += (note.empty() ? "" : "; ") + why;
    return note;
}

bool AnySynergism(const std::vector<StrainRow>& table) {
    for (const StrainRow& row : table) {
        if (row.withoutSynergist >= 0) return true;
    }
    return false;
}

}  // namespace

StrainTableTexts StrainTableCells(const std::vector<StrainRow>& table, const std::vector<double>& levels,
                                  DoseMeasure measure) {
    StrainTableTexts texts;
    const bool synergism = AnySynergism(table);
    texts.levelColumns = synergism ? 8 : 5;
    texts.header = {std::string(MeasureOf(measure).capitals) + " used", "b ± SE", "Chi-square (df)",
                    "Heterogeneous", "g"};
    for (double percent : levels) {
        const std::string ld = LethalLevelName(percent, measure);
        const std::string rr = RatioName(percent);
        texts.header.insert(texts.header.end(),
                            {ld, ld + " 95% limits", rr, rr + " 95% limits", rr + " differs"});
        if (synergism) {
            const std::string sr = SynergismName(percent);
            texts.header.insert(texts.header.end(), {sr, sr + " 95% limits", sr + " differs"});
        }
    }
    std::string referenceLabel;
    for (const StrainRow& row : table) {
        if (row.reference) referenceLabel = row.label;
    }
    // A number to `digits` significant digits in the window, every digit in full.
    const auto number = [](double value, int digits) {
        return StrainTableCell{SignificantNumberText(value, digits), Number(value)};
    };
    const auto plain = [](std::string text) { return StrainTableCell{text, text}; };
    for (const StrainRow& row : table) {
        std::string name = row.label;
        if (row.reference) name += " (reference)";
        if (row.withoutSynergist >= 0) name += " (with synergist)";
        texts.names.push_back(name);
        std::vector<StrainTableCell> cells = {plain(std::to_string(row.dosesUsed))};
        if (!row.status.Ok()) {
            // A line that could not be fitted: why, in place of its results.
            cells.push_back(plain("Not fitted: " + FitStatusText(row.status)));
            cells.resize(texts.header.size());
            texts.rows.push_back(std::move(cells));
            continue;
        }
        StrainTableCell slope = number(row.slopeB, 4);
        slope.text += " ± " + SignificantNumberText(row.slopeStdError, 4);
        slope.full += " ± " + Number(row.slopeStdError);
        StrainTableCell chiSquare = number(row.chiSquare, 4);
        const std::string df = " (" + std::to_string(row.df) + ")";
        chiSquare.text += df;
        chiSquare.full += df;
        cells.insert(cells.end(), {slope, chiSquare, plain(HeterogeneousCell(row)), number(row.g, 4)});
        for (const StrainLevelResult& level : row.levels) {
            cells.push_back(number(level.lethalDose.dose, 4));
            cells.push_back({LevelLimits(level, 4), LevelLimits(level)});
            if (level.ratio) {
                const std::vector<StrainTableCell> ratio = RatioCells(
                    *level.ratio,
                    RatioNote(*level.ratio, QuotedLabel(referenceLabel), QuotedLabel(row.label)),
                    texts.anyUnreliable);
                cells.insert(cells.end(), ratio.begin(), ratio.end());
            } else {
                cells.insert(cells.end(), 3, StrainTableCell{});
            }
            if (!synergism) continue;
            if (level.synergism) {
                const std::vector<StrainTableCell> ratio = RatioCells(
                    *level.synergism, SynergismCellNote(*level.synergism, row), texts.anyUnreliable);
                cells.insert(cells.end(), ratio.begin(), ratio.end());
            } else {
                cells.insert(cells.end(), 3, StrainTableCell{});
            }
        }
        texts.rows.push_back(std::move(cells));
    }
    return texts;
}

namespace {

// When the tests take their F form under the rule.
std::string RuleOfTheTests(ApplyHeterogeneity rule) {
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        return "  Apply the heterogeneity factor: when significant (the F form when any dataset's "
               "chi-square is significant at 5 %)\n";
    case ApplyHeterogeneity::Always:
        return "  Apply the heterogeneity factor: always (the F form when any dataset's chi-square / df "
               "exceeds 1)\n";
    case ApplyHeterogeneity::Never:
        return "  Apply the heterogeneity factor: never (chi-square tests however the datasets "
               "scatter)\n";
    }
    return "";
}

}  // namespace

std::string StrainReplicatesText(const StrainSet& set) {
    std::string text;
    for (const Strain& strain : set.Strains()) {
        if (!strain.replicates.Tested()) continue;
        if (text.empty()) {
            text =
                "\nAgreement of the replicate batches (Pearson's chi-square at each dose of two or more "
                "batches, summed)\n";
        }
        text += "  " + Quoted(strain.label, kWholeText) + ": " +
                ReplicateAgreementText(strain.replicates) + "\n";
    }
    return text;
}

std::string StrainTestsText(const StrainSet& set, const StrainTests& tests,
                            const TextConventions& conventions) {
    if (!tests.Available())
        return TestStatusText(tests.status) + "\n" + LeftOutText(set, tests) + StrainReplicatesText(set);
    const std::vector<Strain>& strains = set.Strains();
    const bool estimated = tests.choice.natural == NaturalMortality::Estimated;
    std::string text = "Likelihood-ratio tests of the " + ResponseModelName(tests.choice.model) +
                       (estimated ? " lines (maximum likelihood, each dataset's natural mortality "
                                    "estimated in every model; verdicts at the 5 % level)\n"
                                  : " lines (maximum likelihood, each dataset's control mortality "
                                    "held fixed; verdicts at the 5 % level)\n");
    if (conventions.stated) text += RuleOfTheTests(tests.choice.heterogeneity);
    text += LeftOutText(set, tests);
    if (tests.heterogeneity.anyHeterogeneous) text += HeterogeneityNote(set, tests);
    text += OverallTestLine("Equality of all lines", tests.equality, "the lines differ",
                            "no significant difference between the lines");
    text += OverallTestLine("Parallelism of all lines", tests.parallelism, "the lines are not parallel",
                            "no significant departure from parallel lines");

    if (tests.pairs.size() >= 3) {
        text += "\nPairwise tests of equality (LR with 2 df; p adjusted by Holm's method over " +
                std::to_string(tests.pairs.size()) + " pairs)\n";
        for (const PairwiseEquality& pair : tests.pairs) {
            text += "  " + QuotedLabel(strains[pair.first].label) + " and " +
                    QuotedLabel(strains[pair.second].label) + ": ";
            if (!pair.test.Available()) {
                text += TestStatusText(pair.test.status) + "\n";
                continue;
            }
            text += "LR = " + Statistic(pair.test.statistic) + FPart(pair.test) + ", " +
                    PText("p", pair.test.PValue()) + ", " + PText("adjusted p", pair.adjustedPValue) +
                    ": " + (pair.Different() ? "different" : "not different") + "\n";
        }
    }

    text += "\nParallelism with the reference " + QuotedLabel(strains[tests.reference].label) +
            " (chi-square of the difference of the two slopes)\n";
    if (!tests.fits[tests.reference].Fitted()) {
        text += "  None: the reference's line could not be fitted.\n";
    }
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        const ParallelismTest& test = parallelism.test;
        text += "  " + QuotedLabel(strains[parallelism.strain].label) +
                ": chi-square = " + Number(test.chiSquare) + " with 1 df (5% critical value " +
                Number(test.criticalValue) + "): " + ParallelismVerdict(test) + "\n";
    }
    return text + StrainReplicatesText(set);
}

std::string StrainReportHeading(const StrainSet& set, const TextConventions& conventions) {
    const MeasureRecord& words = MeasureOf(conventions.measure);
    const std::string prefix = words.prefix;
    std::string text = "Datasets: " + std::to_string(set.Size());
    if (set.ReferenceIndex() >= 0) {
        text += "; reference: " + QuotedLabel(set.Strains()[set.ReferenceIndex()].label);
    }
    text += "\n" + prefix + " levels (%): " + LethalLevelsText(set.Levels()) + "\n";
    if (conventions.stated) text += ConventionsLines(set.Choice(), conventions.measure, "");
    const std::string doses = prefix == "LD" ? "lethal doses" : prefix + "s";
    const std::string limits = LimitsWords(set.Choice().limits);
    const std::string ratio = "each ratio RRx = " + prefix + "x / " + prefix + "x of the reference";
    if (set.Choice().IsRunLine()) {
        text += "Each dataset's line, " + doses + " and " + limits +
                " are those of its own probit fit, as Run gives them; " + ratio +
                " is taken at the exact probit of x %.\n";
    } else {
        text += "Each dataset's line, " + doses + " and " + limits +
                " are those of its own fit: " + FitChoiceText(set.Choice()) + "; " + ratio +
                " is taken at the exact value of x % on the " + ResponseModelName(set.Choice().model) +
                " scale.\n";
    }
    if (set.AnySynergist()) {
        text += "Each dataset tested with a synergist has its synergism ratio SRx = " + prefix +
                "x without the synergist / " + prefix +
                "x with it, by the same ratio test: above 1 the synergist makes the insecticide more "
                "toxic.\n";
    }
    return text;
}

std::string StrainReportText(const StrainSet& set, const std::vector<StrainRow>& table,
                             const StrainTests& tests, const TextConventions& conventions) {
    std::string text = "Comparison of strains\n" + StrainReportHeading(set, conventions);
    const std::string referenceLabel =
        set.ReferenceIndex() >= 0 ? set.Strains()[set.ReferenceIndex()].label : std::string();
    for (std::size_t i = 0; i < table.size(); ++i) {
        text +=
            "\n" + DatasetBlock(static_cast<int>(i) + 1, table[i], referenceLabel, conventions.measure);
    }
    text += "\n" + StrainTestsText(set, tests, conventions);
    return text;
}

namespace {

// The columns the table of strains adds after rr_note: the chosen fit's only
// for a choice other than the Run's own fit, the conventions' only when
// stated, and the synergism ratios' only when a dataset is tested with a
// synergist, so that the table of the default stays as it was.
struct StrainCsvExtras {
    bool choice = false;
    TextConventions conventions;
    bool synergism = false;
};

std::vector<std::string> StrainCsvColumns(const StrainCsvExtras& extras) {
    std::vector<std::string> columns = TableColumns();
    if (extras.choice) {
        columns.insert(columns.end(), {"model", "fit", "natural_mortality", "natural_mortality_se"});
    }
    if (extras.conventions.stated) {
        columns.insert(columns.end(), ConventionColumns().begin(), ConventionColumns().end());
    }
    if (extras.synergism) {
        columns.insert(columns.end(),
                       {"without_synergist", "sr", "sr_lower", "sr_upper", "sr_significant", "sr_note"});
    }
    return columns;
}

// The fields after rr_note of a record of `row`: the choice's, the
// conventions', the synergism ratio's at `level` (none for a line not fitted).
void AddExtraFields(const StrainCsvExtras& extras, const StrainRow& row, const StrainLevelResult* level,
                    std::vector<std::string>& fields) {
    const bool fitted = row.status.Ok();
    if (extras.choice) {
        fields.insert(fields.end(), {ResponseModelKey(row.choice.model), FitMethodKey(row.choice.method),
                                     fitted ? CsvNumber(row.naturalMortality) : "",
                                     fitted ? CsvNumber(row.naturalMortalityStdError) : ""});
    }
    if (extras.conventions.stated) {
        const std::vector<std::string> more = ConventionFields(row.choice, extras.conventions.measure);
        fields.insert(fields.end(), more.begin(), more.end());
    }
    if (!extras.synergism) return;
    fields.push_back(row.withoutSynergist >= 0 ? CsvText(row.withoutSynergistLabel) : "");
    if (level && level->synergism) {
        AddRatioFields(fields, *level->synergism);
        fields.push_back(CsvText(SynergismCellNote(*level->synergism, row)));
    } else {
        fields.insert(fields.end(), 5, "");
    }
}

// The one record of a line that was not fitted, up to rr_note, which says why.
std::vector<std::string> UnfittedFields(const StrainRow& row) {
    std::vector<std::string> fields = {CsvText(row.label), CsvText(row.filePath), YesNo(row.reference),
                                       std::to_string(row.dosesUsed)};
    fields.resize(TableColumns().size() - 1);
    fields.push_back(CsvText("not fitted: " + FitStatusText(row.status)));
    return fields;
}

// The record of a fitted line at one level, up to rr_note: the line, the
// lethal dose and the ratio to the reference (empty for the reference).
std::vector<std::string> LevelFields(const StrainRow& row, const StrainLevelResult& level,
                                     const std::string& referenceLabel) {
    std::vector<std::string> fields = {CsvText(row.label),
                                       CsvText(row.filePath),
                                       YesNo(row.reference),
                                       std::to_string(row.dosesUsed),
                                       CsvNumber(row.interceptA),
                                       CsvNumber(row.slopeB),
                                       CsvNumber(row.slopeStdError),
                                       CsvNumber(row.chiSquare),
                                       std::to_string(row.df),
                                       YesNo(row.heterogeneous),
                                       CsvNumber(row.h),
                                       CsvNumber(row.g),
                                       CsvNumber(level.percent),
                                       CsvNumber(level.lethalDose.dose),
                                       CsvNumber(level.lethalDose.lower),
                                       CsvNumber(level.lethalDose.upper)};
    if (level.ratio) {
        fields.insert(
            fields.end(),
            {CsvNumber(level.ratio->ratio), CsvNumber(level.ratio->lower), CsvNumber(level.ratio->upper),
             RatioSignificance(*level.ratio),
             CsvText(RatioNote(*level.ratio, QuotedLabel(referenceLabel), QuotedLabel(row.label)))});
    } else {
        fields.insert(fields.end(), {"", "", "", "", ""});
    }
    return fields;
}

}  // namespace

std::string StrainTableCsv(const std::vector<StrainRow>& table, const TextConventions& conventions) {
    const StrainCsvExtras extras = {.choice = !table.empty() && !table.front().choice.IsRunLine(),
                                    .conventions = conventions,
                                    .synergism = AnySynergism(table)};
    std::string csv = CsvRecord(StrainCsvColumns(extras));
    std::string referenceLabel;
    for (const StrainRow& row : table) {
        if (row.reference) referenceLabel = row.label;
    }
    for (const StrainRow& row : table) {
        if (!row.status.Ok()) {
            std::vector<std::string> fields = UnfittedFields(row);
            AddExtraFields(extras, row, nullptr, fields);
            csv += CsvRecord(fields);
            continue;
        }
        for (const StrainLevelResult& level : row.levels) {
            std::vector<std::string> fields = LevelFields(row, level, referenceLabel);
            AddExtraFields(extras, row, &level, fields);
            csv += CsvRecord(fields);
        }
    }
    return csv;
}

std::string StrainTestsCsv(const StrainSet& set, const StrainTests& tests,
                           const TextConventions& conventions) {
    std::vector<std::string> columns = TestColumns();
    std::vector<std::string> more;
    if (conventions.stated) {
        columns.insert(columns.end(), ConventionColumns().begin(), ConventionColumns().end());
        more = ConventionFields(set.Choice(), conventions.measure);
    }
    // Each record with the fields of the conventions when they are stated.
    const auto record = [&more](std::vector<std::string> fields) {
        fields.insert(fields.end(), more.begin(), more.end());
        return CsvRecord(fields);
    };
    std::string csv = CsvRecord(columns);
    const std::vector<Strain>& strains = set.Strains();
    // A dataset left out of the tests: its label in "first", why in "note".
    for (int i : tests.leftOut) {
        std::vector<std::string> fields = {"left out", CsvText(strains[i].label)};
        fields.resize(TestColumns().size() - 1);
        fields.push_back(CsvText(FitStatusText(tests.fits[i].status)));
        csv += record(fields);
    }
    if (!tests.Available()) return csv;
    auto overall = [&](const char* name, const LikelihoodRatioTest& test, const char* rejected,
                       const char* kept) {
        std::vector<std::string> fields = {name, "", ""};
        const std::vector<std::string> numbers = TestFields(test);
        fields.insert(fields.end(), numbers.begin(), numbers.end());
        fields.push_back("");
        fields.push_back(test.Available() ? (test.Rejected() ? rejected : kept) : "");
        fields.push_back(TestStatusText(test.status));
        csv += record(fields);
    };
    overall("equality", tests.equality, "different", "not different");
    overall("parallelism", tests.parallelism, "not parallel", "parallel");
    for (const PairwiseEquality& pair : tests.pairs) {
        std::vector<std::string> fields = {"pairwise equality", CsvText(strains[pair.first].label),
                                           CsvText(strains[pair.second].label)};
        const std::vector<std::string> numbers = TestFields(pair.test);
        fields.insert(fields.end(), numbers.begin(), numbers.end());
        fields.push_back(CsvNumber(pair.adjustedPValue));
        fields.push_back(pair.test.Available() ? (pair.Different() ? "different" : "not different")
                                               : "");
        fields.push_back(TestStatusText(pair.test.status));
        csv += record(fields);
    }
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        csv +=
            record({"parallelism with the reference", CsvText(strains[tests.reference].label),
                    CsvText(strains[parallelism.strain].label), CsvNumber(parallelism.test.chiSquare),
                    "1", "", "", "", "", parallelism.test.parallel ? "parallel" : "not parallel", ""});
    }
    return csv;
}
