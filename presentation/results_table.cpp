#include "presentation/results_table.h"

#include <algorithm>

#include "core/lethal_dose_table.h"
#include "core/number_text.h"

namespace {

std::string Number(double value) {
    return PlainNumberText(value);
}

std::string Rounded(double value, int decimals) {
    return PlainNumberText(ScaledRound(value, decimals));
}

std::string Percent(double fraction) {
    return PlainNumberText(PercentFromFraction(fraction, 2));
}

std::string BoxNumber(std::string_view text) {
    return PlainNumberText(NumericValueOfBox(text));
}

}  // namespace

ResultsSummary ResultsSummaryOf(const ModelFit& run) {
    const LethalDoseRow ld50 = LethalDoseTableRow(run, LethalDoseTableRowOf(50));
    const LethalDoseRow probit9 = LethalDoseTableRow(run, static_cast<int>(kLethalDoseTable.size()) - 1);
    return {.interceptA = run.InterceptA(),
            .slopeB = run.SlopeB(),
            .chiSquare = run.chiSquare,
            .slopeVariance = run.slopeVariance,
            .slopeStdError = run.slopeStdError,
            .logLD50 = run.logLD50,
            .logLD50StdError = run.logLD50StdError,
            .logLD50Variance = run.logLD50Variance,
            .ld50 = {.dose = ld50.dose, .lower = ld50.doseLower, .upper = ld50.doseUpper},
            .probit9 = {.dose = probit9.dose, .lower = probit9.doseLower, .upper = probit9.doseUpper}};
}

std::string ResultsSummaryText(const ResultsSummary& s) {
    const std::string lines[] = {
        "Regression equation is: y = " + Number(s.interceptA) + " + " + Number(s.slopeB) + " x   ",
        "Chi-squared = " + Number(s.chiSquare),
        "Variance of slope: " + Number(s.slopeVariance) + ".  " +
            "SE of slope: " + Number(s.slopeStdError) + "   ",
        "log(LD50): " + Number(s.logLD50) + ".   " + "SE of log(LD50): " + Number(s.logLD50StdError) +
            "   ",
        "Variance of log[LD(50)]: " + Number(s.logLD50Variance) + "  ",
        "",
        "LD(50): " + Number(s.ld50.dose) + "   ",
        "Lower 95% fiducial limit of LD(50):  " + Number(s.ld50.lower) + ".   " +
            "Upper 95% fiducial limit of LD(50):  " + Number(s.ld50.upper) + "   ",
        "",
        std::string("Probit = 9, mortality = 99.996825%") + ".   " +
            "LD(Probit 9): " + Number(s.probit9.dose),
        "Lower 95% fiducial limit of LD(Probit 9): " + Number(s.probit9.lower) + ".   ",
        "Upper 95% fiducial limit of LD(Probit 9): " + Number(s.probit9.upper) + "   ",
    };
    std::string summary;
    for (const std::string& line : lines) {
        if (&line != &lines[0]) summary += '\n';
        summary += line;
    }
    return summary;
}

std::array<std::string, kResultsTableColumns> ResultsTableCells(const ResultsTableRow& row) {
    return {row.dose,       row.logDose,        row.sampleSize,
            row.deadCount,  row.mortality,      row.correctedMortality,
            row.probit,     row.expectedProbit, row.probitLower,
            row.probitUpper};
}

ResultsTableRow ResultsTableRowOf(const UsedRow& used, const DoseLimits& limits) {
    return {.dose = Number(used.row.dose),
            .logDose = Number(used.logDose),
            .sampleSize = Number(used.row.sampleSize),
            .deadCount = Number(used.row.deadCount),
            .mortality = Percent(used.row.deadCount / used.row.sampleSize),
            .correctedMortality = Percent(used.correctedMortality),
            .probit = Rounded(used.empiricalValue, 4),
            .expectedProbit = Rounded(limits.expected, 4),
            .probitLower = Rounded(limits.lower, 4),
            .probitUpper = Rounded(limits.upper, 4)};
}

ResultsTableTexts ResultsTableTextsOf(const ModelFit& run, const ControlRowTexts& control) {
    ResultsTableTexts texts;
    texts.summary = ResultsSummaryText(ResultsSummaryOf(run));
    texts.usedDoseCount = std::clamp(static_cast<int>(run.rows.size()), 0, kResultsTableRows - 1);
    texts.rows.resize(kResultsTableRows);

    // The control has no log dose, no probit and no limits: those boxes stay empty.
    ResultsTableRow& row0 = texts.rows[0];
    row0.dose = BoxNumber(control.dose);
    row0.sampleSize = BoxNumber(control.sampleSize);
    row0.deadCount = BoxNumber(control.deadCount);
    row0.mortality = Percent(run.naturalMortality);
    row0.correctedMortality = "0";

    for (int i = 1; i <= texts.usedDoseCount; ++i) {
        const auto used = static_cast<std::size_t>(i - 1);
        texts.rows[i] = ResultsTableRowOf(run.rows[used], UsedDoseLimits(run, used));
    }
    return texts;
}
