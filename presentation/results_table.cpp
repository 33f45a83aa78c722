#include "presentation/results_table.h"

#include <algorithm>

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

std::string ResultsSummaryText(const AnalysisState& s) {
    const int ld50 = kLethalRowLD50;
    const int probit9 = kLethalRowProbit9;
    const std::string lines[] = {
        "Regression equation is: y = " + Number(s.interceptA) + " + " + Number(s.slopeB) + " x   ",
        "Chi-squared = " + Number(s.chiSquare),
        "Variance of slope: " + Number(s.slopeVariance) + ".  " +
            "SE of slope: " + Number(s.slopeStdError) + "   ",
        "log(LD50): " + Number(s.logLD50) + ".   " + "SE of log(LD50): " + Number(s.logLD50StdError) +
            "   ",
        "Variance of log[LD(50)]: " + Number(s.logLD50Variance) + "  ",
        "",
        "LD(50): " + Number(s.lethalDose[ld50]) + "   ",
        "Lower 95% fiducial limit of LD(50):  " + Number(s.lethalDoseLower[ld50]) + ".   " +
            "Upper 95% fiducial limit of LD(50):  " + Number(s.lethalDoseUpper[ld50]) + "   ",
        "",
        std::string("Probit = 9, mortality = 99.996825%") + ".   " +
            "LD(Probit 9): " + Number(s.lethalDose[probit9]),
        "Lower 95% fiducial limit of LD(Probit 9): " + Number(s.lethalDoseLower[probit9]) + ".   ",
        "Upper 95% fiducial limit of LD(Probit 9): " + Number(s.lethalDoseUpper[probit9]) + "   ",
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

ResultsTableTexts ResultsTableTextsOf(const AnalysisState& s, const ControlRowTexts& control) {
    ResultsTableTexts texts;
    texts.summary = ResultsSummaryText(s);
    texts.usedDoseCount = std::clamp(s.usedDoseCount, 0, kResultsTableRows - 1);
    texts.rows.resize(kResultsTableRows);

    // The control has no log dose, no probit and no limits: those boxes stay empty.
    ResultsTableRow& row0 = texts.rows[0];
    row0.dose = BoxNumber(control.dose);
    row0.sampleSize = BoxNumber(control.sampleSize);
    row0.deadCount = BoxNumber(control.deadCount);
    row0.mortality = Percent(s.controlMortality);
    row0.correctedMortality = "0";

    for (int i = 1; i <= texts.usedDoseCount; ++i) {
        texts.rows[i] = {Number(s.dose[i]),
                         Number(s.logDose[i]),
                         Number(s.sampleSize[i]),
                         Number(s.deadCount[i]),
                         Percent(s.deadCount[i] / s.sampleSize[i]),
                         Percent(s.correctedMortality[i]),
                         Rounded(s.empiricalProbit[i], 4),
                         Rounded(s.expectedProbit[i], 4),
                         Rounded(s.probitLowerLimit[i], 4),
                         Rounded(s.probitUpperLimit[i], 4)};
    }
    return texts;
}
