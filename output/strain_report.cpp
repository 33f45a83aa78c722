#include "output/strain_report.h"

#include <cmath>

#include "core/message_text.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/model_summary.h"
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

// A lethal dose's fiducial limits, which exist while the line's g is below 1,
// each with every digit or to `digits` significant digits (see LimitsText).
std::string FiducialLimits(const StrainRow& row, const StrainLevelResult& level,
                           int digits = kEveryDigit) {
    return LimitsText(level.lethalDose.lower, level.lethalDose.upper, row.g < 1, digits);
}

std::string LethalDoseLine(const StrainRow& row, const StrainLevelResult& level) {
    return "  " + LethalLevelName(level.percent) + " = " + Number(level.lethalDose.dose) +
           "  (95% fiducial limits " + FiducialLimits(row, level) + ")\n";
}

std::string DatasetBlock(int number, const StrainRow& row, const std::string& referenceLabel) {
    std::string text = std::to_string(number) + ". " + row.label;
    text += row.reference ? "   (reference)\n" : "\n";
    text += "  File: " +
            (row.filePath.empty() ? std::string("data typed into the main window") : row.filePath) +
            "\n";
    text += "  Doses used: " + std::to_string(row.dosesUsed) + "\n";
    if (!row.status.Ok()) return text + "  Not fitted: " + FitStatusText(row.status) + "\n";
    if (row.choice.IsRunLine()) {
        text += "  Probit line: y = " + Number(row.interceptA) + " + " + Number(row.slopeB) +
                " x   (x = log10 dose)\n";
    } else {
        text += "  " + LineText(row.choice.model, row.interceptA, row.slopeB) + "\n";
        text += "  a = " + Number(row.interceptA) + " ± " + Number(row.interceptStdError) +
                " (standard error)\n";
    }
    text += "  b = " + Number(row.slopeB) + " ± " + Number(row.slopeStdError) + " (standard error)\n";
    if (row.choice.natural == NaturalMortality::Estimated) {
        text += "  Natural mortality = " + Number(row.naturalMortality) + " ± " +
                Number(row.naturalMortalityStdError) + " (standard error), estimated\n";
    }
    text += "  Chi-square = " + Number(row.chiSquare) + " with " + std::to_string(row.df) + " df";
    text += row.heterogeneous ? ": heterogeneous, heterogeneity factor " + Number(row.h)
                              : ": not heterogeneous";
    text += "\n  g = " + Number(row.g);
    text += row.g < 1 ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (const StrainLevelResult& level : row.levels) text += LethalDoseLine(row, level);
    for (const StrainLevelResult& level : row.levels) {
        if (level.ratio) {
            text += RatioLine(RatioName(level.percent), *level.ratio, QuotedLabel(referenceLabel),
                              QuotedLabel(row.label));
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
    std::string text = "  Heterogeneous (chi-square significant at 5 %): " + names +
                       ". So each likelihood ratio is tested as F = (LR / df) / h on (df, " +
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
    if (!test.Available()) return {"", "", "", "", ""};
    return {CsvNumber(test.statistic), std::to_string(test.df),
            test.scaledByHeterogeneity ? CsvNumber(test.fStatistic) : "",
            test.scaledByHeterogeneity ? std::to_string(test.denominatorDf) : "",
            CsvNumber(test.PValue())};
}

}  // namespace

StrainTableTexts StrainTableCells(const std::vector<StrainRow>& table,
                                  const std::vector<double>& levels) {
    StrainTableTexts texts;
    texts.header = {"Doses used", "b ± SE", "Chi-square (df)", "Heterogeneous", "g"};
    for (double percent : levels) {
        const std::string ld = LethalLevelName(percent);
        const std::string rr = RatioName(percent);
        texts.header.insert(texts.header.end(),
                            {ld, ld + " 95% limits", rr, rr + " 95% limits", rr + " differs"});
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
        texts.names.push_back(row.reference ? row.label + " (reference)" : row.label);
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
        cells.insert(cells.end(), {slope, chiSquare, plain(YesNo(row.heterogeneous)), number(row.g, 4)});
        for (const StrainLevelResult& level : row.levels) {
            cells.push_back(number(level.lethalDose.dose, 4));
            cells.push_back({FiducialLimits(row, level, 4), FiducialLimits(row, level)});
            if (!level.ratio) {
                cells.insert(cells.end(), 3, StrainTableCell{});
                continue;
            }
            const LethalDoseRatio& ratio = *level.ratio;
            StrainTableCell ratioLimits = {RatioLimitsText(ratio, 3), RatioLimitsText(ratio)};
            StrainTableCell verdict = plain(RatioSignificance(ratio));
            const std::string note =
                RatioNote(ratio, QuotedLabel(referenceLabel), QuotedLabel(row.label));
            const bool unreliable = ratio.LimitsUnreliable();
            for (StrainTableCell* cell : {&ratioLimits, &verdict}) {
                cell->note = note;
                cell->unreliable = unreliable;
                if (unreliable) cell->text += std::string(" ") + kUnreliableMark;
            }
            texts.anyUnreliable = texts.anyUnreliable || unreliable;
            cells.insert(cells.end(), {number(ratio.ratio, 3), ratioLimits, verdict});
        }
        texts.rows.push_back(std::move(cells));
    }
    return texts;
}

std::string StrainTestsText(const StrainSet& set, const StrainTests& tests) {
    if (!tests.Available()) return TestStatusText(tests.status) + "\n" + LeftOutText(set, tests);
    const std::vector<Strain>& strains = set.Strains();
    const bool estimated = tests.choice.natural == NaturalMortality::Estimated;
    std::string text = "Likelihood-ratio tests of the " + ResponseModelName(tests.choice.model) +
                       (estimated ? " lines (maximum likelihood, each dataset's natural mortality "
                                    "estimated in every model; verdicts at the 5 % level)\n"
                                  : " lines (maximum likelihood, each dataset's control mortality "
                                    "held fixed; verdicts at the 5 % level)\n");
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
    return text;
}

std::string StrainReportHeading(const StrainSet& set) {
    std::string text = "Datasets: " + std::to_string(set.Size());
    if (set.ReferenceIndex() >= 0) {
        text += "; reference: " + QuotedLabel(set.Strains()[set.ReferenceIndex()].label);
    }
    text += "\nLD levels (%): " + LethalLevelsText(set.Levels()) + "\n";
    if (set.Choice().IsRunLine()) {
        text +=
            "Each dataset's line, lethal doses and fiducial limits are those of its own probit "
            "fit, as Run gives them; each ratio RRx = LDx / LDx of the reference is taken at "
            "the exact probit of x %.\n";
    } else {
        text += "Each dataset's line, lethal doses and fiducial limits are those of its own fit: " +
                FitChoiceText(set.Choice()) +
                "; each ratio RRx = LDx / LDx of the reference is "
                "taken at the exact value of x % on the " +
                ResponseModelName(set.Choice().model) + " scale.\n";
    }
    return text;
}

std::string StrainReportText(const StrainSet& set, const std::vector<StrainRow>& table,
                             const StrainTests& tests) {
    std::string text = "Comparison of strains\n" + StrainReportHeading(set);
    const std::string referenceLabel =
        set.ReferenceIndex() >= 0 ? set.Strains()[set.ReferenceIndex()].label : std::string();
    for (std::size_t i = 0; i < table.size(); ++i) {
        text += "\n" + DatasetBlock(static_cast<int>(i) + 1, table[i], referenceLabel);
    }
    text += "\n" + StrainTestsText(set, tests);
    return text;
}

std::string StrainTableCsv(const std::vector<StrainRow>& table) {
    // The columns of the chosen fit follow only a choice other than the Run's
    // own fit, so that the table of the default stays as it was.
    const bool choiceColumns = !table.empty() && !table.front().choice.IsRunLine();
    std::vector<std::string> columns = TableColumns();
    if (choiceColumns) {
        columns.insert(columns.end(), {"model", "fit", "natural_mortality", "natural_mortality_se"});
    }
    std::string csv = CsvRecord(columns);
    std::string referenceLabel;
    for (const StrainRow& row : table) {
        if (row.reference) referenceLabel = row.label;
    }
    auto choiceFields = [&](const StrainRow& row, std::vector<std::string>& fields) {
        if (!choiceColumns) return;
        const bool fitted = row.status.Ok();
        fields.insert(fields.end(), {ResponseModelKey(row.choice.model), FitMethodKey(row.choice.method),
                                     fitted ? CsvNumber(row.naturalMortality) : "",
                                     fitted ? CsvNumber(row.naturalMortalityStdError) : ""});
    };
    for (const StrainRow& row : table) {
        if (!row.status.Ok()) {
            // One record that says why the line was not fitted.
            std::vector<std::string> fields = {CsvText(row.label), CsvText(row.filePath),
                                               YesNo(row.reference), std::to_string(row.dosesUsed)};
            fields.resize(TableColumns().size() - 1);
            fields.push_back(CsvText("not fitted: " + FitStatusText(row.status)));
            choiceFields(row, fields);
            csv += CsvRecord(fields);
            continue;
        }
        for (const StrainLevelResult& level : row.levels) {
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
                fields.insert(fields.end(),
                              {CsvNumber(level.ratio->ratio), CsvNumber(level.ratio->lower),
                               CsvNumber(level.ratio->upper), RatioSignificance(*level.ratio),
                               CsvText(RatioNote(*level.ratio, QuotedLabel(referenceLabel),
                                                 QuotedLabel(row.label)))});
            } else {
                fields.insert(fields.end(), {"", "", "", "", ""});
            }
            choiceFields(row, fields);
            csv += CsvRecord(fields);
        }
    }
    return csv;
}

std::string StrainTestsCsv(const StrainSet& set, const StrainTests& tests) {
    std::string csv = CsvRecord(TestColumns());
    const std::vector<Strain>& strains = set.Strains();
    // A dataset left out of the tests: its label in "first", why in "note".
    for (int i : tests.leftOut) {
        std::vector<std::string> fields = {"left out", CsvText(strains[i].label)};
        fields.resize(TestColumns().size() - 1);
        fields.push_back(CsvText(FitStatusText(tests.fits[i].status)));
        csv += CsvRecord(fields);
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
        csv += CsvRecord(fields);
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
        csv += CsvRecord(fields);
    }
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        csv += CsvRecord({"parallelism with the reference", CsvText(strains[tests.reference].label),
                          CsvText(strains[parallelism.strain].label),
                          CsvNumber(parallelism.test.chiSquare), "1", "", "", "", "",
                          parallelism.test.parallel ? "parallel" : "not parallel", ""});
    }
    return csv;
}
