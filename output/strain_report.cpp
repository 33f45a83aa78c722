#include "output/strain_report.h"

#include <cmath>

#include "core/model_fit.h"
#include "core/number_text.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/model_summary.h"

namespace {

std::string Number(double value) { return PlainNumberText(value); }

// A likelihood ratio or F: 4 decimals.
std::string Statistic(double value) { return PlainNumberText(ScaledRound(value, 4)); }

// A p-value to 4 significant digits, whatever the locale.
std::string FourSignificantDigits(double value) {
    return PlainNumberText(SignificantRound(value, 4));
}

// "p = 0.0123", or "p < 1E-300" for a tail too small for a number.
std::string PText(const char* name, double p) {
    if (p == 0) return std::string(name) + " < 1E-300";
    return std::string(name) + " = " + FourSignificantDigits(p);
}

std::string Quoted(const std::string& label) { return "\"" + label + "\""; }

std::string Limits(double lower, double upper) {
    if (IsUnavailable(lower) || IsUnavailable(upper)) return kUnavailableText;
    return Number(lower) + " to " + Number(upper);
}

std::string YesNo(bool yes) { return yes ? "yes" : "no"; }

std::string RatioName(double percent) { return "RR" + Number(percent); }

// "yes"/"no" when the ratio has limits; empty when it has none.
std::string RatioSignificance(const LethalDoseRatio& ratio) {
    return ratio.limits == RatioLimits::Available ? YesNo(ratio.SignificantlyDifferent()) : "";
}

std::string LethalDoseLine(const StrainLevelResult& level) {
    return "  " + LethalLevelName(level.percent) + " = " + Number(level.lethalDose.dose) +
           "  (95% fiducial limits " + Limits(level.lethalDose.lower, level.lethalDose.upper) +
           ")\n";
}

std::string DatasetBlock(int number, const StrainRow& row, const std::string& referenceLabel) {
    std::string text = std::to_string(number) + ". " + row.label;
    text += row.reference ? "   (reference)\n" : "\n";
    text += "  File: " + (row.filePath.empty() ? std::string("data typed into the main window")
                                               : row.filePath) + "\n";
    text += "  Doses used: " + std::to_string(row.dosesUsed) + "\n";
    if (!row.problem.empty()) return text + "  Not fitted: " + row.problem + "\n";
    if (row.choice.IsRunFit()) {
        text += "  Probit line: y = " + Number(row.interceptA) + " + " + Number(row.slopeB) +
                " x   (x = log10 dose)\n";
    } else {
        text += "  " + LineText(row.choice.model, row.interceptA, row.slopeB) + "\n";
        text += "  a = " + Number(row.interceptA) + " ± " + Number(row.interceptStdError) +
                " (standard error)\n";
    }
    text += "  b = " + Number(row.slopeB) + " ± " + Number(row.slopeStdError) +
            " (standard error)\n";
    if (row.choice.natural == NaturalMortality::Estimated) {
        text += "  Natural mortality = " + Number(row.naturalMortality) + " ± " +
                Number(row.naturalMortalityStdError) + " (standard error), estimated\n";
    }
    text += "  Chi-square = " + Number(row.chiSquare) + " with " + std::to_string(row.df) + " df";
    text += row.heterogeneous ? ": heterogeneous, heterogeneity factor " + Number(row.h)
                              : ": not heterogeneous";
    text += "\n  g = " + Number(row.g);
    text += row.g < 1 ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (const StrainLevelResult& level : row.levels) text += LethalDoseLine(level);
    for (const StrainLevelResult& level : row.levels) {
        if (level.ratio) {
            text += RatioLine(RatioName(level.percent), *level.ratio, Quoted(referenceLabel),
                              Quoted(row.label));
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
    if (!test.Available()) return line + test.problem + "\n";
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
        names += Quoted(set.Strains()[i].label);
    }
    return "  Heterogeneous (chi-square significant at 5 %): " + names +
           ". So each likelihood ratio is tested as F = (LR / df) / h on (df, " +
           std::to_string(pooled.df) + ") df, with h = sum of chi-square / sum of df = " +
           Statistic(pooled.chiSquare) + " / " + std::to_string(pooled.df) + " = " +
           Statistic(pooled.h) + " over all datasets.\n";
}

std::string ParallelismVerdict(const ParallelismTest& test) {
    return test.parallel ? "parallel" : "not parallel; the ratio depends on the mortality level";
}

const std::vector<std::string>& TableColumns() {
    static const std::vector<std::string> columns = {
        "dataset", "file", "reference", "doses",    "a",        "b",        "se_b",
        "chi_square", "df", "heterogeneous", "h",   "g",        "level",    "ld",
        "ld_lower", "ld_upper", "rr",       "rr_lower", "rr_upper", "rr_significant", "rr_note"};
    return columns;
}

const std::vector<std::string>& TestColumns() {
    static const std::vector<std::string> columns = {
        "test", "first", "second", "statistic", "df", "f", "f_df2", "p_value",
        "adjusted_p_value", "verdict", "note"};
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
    texts.header = {"Dataset", "Doses used", "b ± SE", "Chi-square (df)", "Heterogeneous", "g"};
    for (double percent : levels) {
        const std::string ld = LethalLevelName(percent);
        const std::string rr = RatioName(percent);
        texts.header.insert(texts.header.end(),
                            {ld, ld + " 95% limits", rr, rr + " 95% limits", rr + " differs"});
    }
    for (const StrainRow& row : table) {
        if (!row.problem.empty()) {
            // A line that could not be fitted: why, in place of its results.
            std::vector<std::string> cells(texts.header.size());
            cells[0] = row.reference ? row.label + " (reference)" : row.label;
            cells[1] = std::to_string(row.dosesUsed);
            cells[2] = "Not fitted: " + row.problem;
            texts.rows.push_back(std::move(cells));
            continue;
        }
        std::vector<std::string> cells = {
            row.reference ? row.label + " (reference)" : row.label,
            std::to_string(row.dosesUsed),
            Number(row.slopeB) + " ± " + Number(row.slopeStdError),
            Number(row.chiSquare) + " (" + std::to_string(row.df) + ")",
            YesNo(row.heterogeneous),
            Number(row.g)};
        for (const StrainLevelResult& level : row.levels) {
            cells.push_back(Number(level.lethalDose.dose));
            cells.push_back(Limits(level.lethalDose.lower, level.lethalDose.upper));
            if (level.ratio) {
                cells.push_back(Number(level.ratio->ratio));
                cells.push_back(Limits(level.ratio->lower, level.ratio->upper));
                cells.push_back(RatioSignificance(*level.ratio));
            } else {
                cells.insert(cells.end(), {"", "", ""});
            }
        }
        texts.rows.push_back(std::move(cells));
    }
    return texts;
}

std::string StrainTestsText(const StrainSet& set, const StrainTests& tests) {
    if (!tests.Available()) return tests.problem + "\n";
    const std::vector<Strain>& strains = set.Strains();
    const bool estimated = tests.choice.natural == NaturalMortality::Estimated;
    std::string text = "Likelihood-ratio tests of the " + ResponseModelName(tests.choice.model) +
                       (estimated ? " lines (maximum likelihood, each dataset's natural mortality "
                                    "estimated in every model; verdicts at the 5 % level)\n"
                                  : " lines (maximum likelihood, each dataset's control mortality "
                                    "held fixed; verdicts at the 5 % level)\n");
    if (tests.heterogeneity.anyHeterogeneous) text += HeterogeneityNote(set, tests);
    text += OverallTestLine("Equality of all lines", tests.equality, "the lines differ",
                            "no significant difference between the lines");
    text += OverallTestLine("Parallelism of all lines", tests.parallelism,
                            "the lines are not parallel",
                            "no significant departure from parallel lines");

    if (tests.pairs.size() >= 3) {
        text += "\nPairwise tests of equality (LR with 2 df; p adjusted by Holm's method over " +
                std::to_string(tests.pairs.size()) + " pairs)\n";
        for (const PairwiseEquality& pair : tests.pairs) {
            text += "  " + Quoted(strains[pair.first].label) + " and " +
                    Quoted(strains[pair.second].label) + ": ";
            if (!pair.test.Available()) {
                text += pair.test.problem + "\n";
                continue;
            }
            text += "LR = " + Statistic(pair.test.statistic) + FPart(pair.test) + ", " +
                    PText("p", pair.test.PValue()) + ", " +
                    PText("adjusted p", pair.adjustedPValue) + ": " +
                    (pair.Different() ? "different" : "not different") + "\n";
        }
    }

    text += "\nParallelism with the reference " + Quoted(strains[tests.reference].label) +
            " (chi-square of the difference of the two slopes)\n";
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        const ParallelismTest& test = parallelism.test;
        text += "  " + Quoted(strains[parallelism.strain].label) + ": chi-square = " +
                Number(test.chiSquare) + " with 1 df (5% critical value " +
                Number(test.criticalValue) + "): " + ParallelismVerdict(test) + "\n";
    }
    return text;
}

std::string StrainReportText(const StrainSet& set, const std::vector<StrainRow>& table,
                             const StrainTests& tests) {
    std::string text = "Comparison of strains\n";
    text += "Datasets: " + std::to_string(set.Size());
    if (set.ReferenceIndex() >= 0) {
        text += "; reference: " + Quoted(set.Strains()[set.ReferenceIndex()].label);
    }
    text += "\nLD levels (%): " + LethalLevelsText(set.Levels()) + "\n";
    if (set.Choice().IsRunFit()) {
        text += "Each dataset's line, lethal doses and fiducial limits are those of its own probit "
                "fit, as Run gives them; each ratio RRx = LDx / LDx of the reference is taken at "
                "the exact probit of x %.\n";
    } else {
        text += "Each dataset's line, lethal doses and fiducial limits are those of its own fit: " +
                FitChoiceText(set.Choice()) + "; each ratio RRx = LDx / LDx of the reference is "
                "taken at the exact value of x % on the " + ResponseModelName(set.Choice().model) +
                " scale.\n";
    }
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
    const bool choiceColumns = !table.empty() && !table.front().choice.IsRunFit();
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
        const bool fitted = row.problem.empty();
        fields.insert(fields.end(), {ResponseModelKey(row.choice.model), FitMethodKey(row.choice.method),
                                     fitted ? CsvNumber(row.naturalMortality) : "",
                                     fitted ? CsvNumber(row.naturalMortalityStdError) : ""});
    };
    for (const StrainRow& row : table) {
        if (!row.problem.empty()) {
            // One record that says why the line was not fitted.
            std::vector<std::string> fields = {CsvText(row.label), CsvText(row.filePath),
                                               YesNo(row.reference), std::to_string(row.dosesUsed)};
            fields.resize(TableColumns().size() - 1);
            fields.push_back(CsvText("not fitted: " + row.problem));
            choiceFields(row, fields);
            csv += CsvRecord(fields);
            continue;
        }
        for (const StrainLevelResult& level : row.levels) {
            std::vector<std::string> fields = {
                CsvText(row.label), CsvText(row.filePath), YesNo(row.reference), std::to_string(row.dosesUsed),
                CsvNumber(row.interceptA), CsvNumber(row.slopeB), CsvNumber(row.slopeStdError),
                CsvNumber(row.chiSquare), std::to_string(row.df), YesNo(row.heterogeneous),
                CsvNumber(row.h), CsvNumber(row.g), CsvNumber(level.percent),
                CsvNumber(level.lethalDose.dose), CsvNumber(level.lethalDose.lower),
                CsvNumber(level.lethalDose.upper)};
            if (level.ratio) {
                fields.insert(fields.end(),
                              {CsvNumber(level.ratio->ratio), CsvNumber(level.ratio->lower),
                               CsvNumber(level.ratio->upper), RatioSignificance(*level.ratio),
                               CsvText(RatioNote(*level.ratio, Quoted(referenceLabel), Quoted(row.label)))});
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
    if (!tests.Available()) return csv;
    const std::vector<Strain>& strains = set.Strains();
    auto overall = [&](const char* name, const LikelihoodRatioTest& test, const char* rejected,
                       const char* kept) {
        std::vector<std::string> fields = {name, "", ""};
        const std::vector<std::string> numbers = TestFields(test);
        fields.insert(fields.end(), numbers.begin(), numbers.end());
        fields.push_back("");
        fields.push_back(test.Available() ? (test.Rejected() ? rejected : kept) : "");
        fields.push_back(test.problem);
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
        fields.push_back(pair.test.problem);
        csv += CsvRecord(fields);
    }
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        csv += CsvRecord({"parallelism with the reference", CsvText(strains[tests.reference].label),
                          CsvText(strains[parallelism.strain].label), CsvNumber(parallelism.test.chiSquare),
                          "1", "", "", "", "", parallelism.test.parallel ? "parallel" : "not parallel",
                          ""});
    }
    return csv;
}
