#include "presentation/results_table.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "core/number_text.h"
#include "output/status_text.h"
#include "presentation/expected_dose_grid.h"
#include "tests/test_support.h"

namespace {

const std::vector<DoseRow>& kExample = kExampleRows;

// The Run's fit of these rows, expected to complete.
ModelFit Analysed(const std::vector<DoseRow>& rows) {
    return FitOrFail(rows);
}

// Splits at each newline and keeps what follows the last one, even if empty: "a\n" gives "a" and
// "", and an empty text gives one empty line. A newline added to the end of the summary would
// therefore show up as a thirteenth line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(ResultsSummary, TwelveLinesOfPlainUnroundedNumbers) {
    const ResultsSummary s = {.interceptA = -1.5,
                              .slopeB = 4.2,
                              .chiSquare = 1.25,
                              .slopeVariance = 0.0625,
                              .slopeStdError = 0.25,
                              .logLD50 = 1.547619047619048,
                              .logLD50StdError = 0.02,
                              .logLD50Variance = 0.0004,
                              .ld50 = {.dose = 35.27, .lower = 30.5, .upper = 41},
                              .probit9 = {.dose = 1234.5, .lower = 1000, .upper = 0.000001}};

    const std::vector<std::string> expected = {
        "Regression equation is: y = -1.5 + 4.2 x   ",
        "Chi-squared = 1.25",
        "Variance of slope: 0.0625.  SE of slope: 0.25   ",
        "log(LD50): 1.54761904761905.   SE of log(LD50): 0.02   ",
        "Variance of log[LD(50)]: 0.0004  ",
        "",
        "LD(50): 35.27   ",
        "Lower 95% fiducial limit of LD(50):  30.5.   Upper 95% fiducial limit of LD(50):  41   ",
        "",
        "Probit = 9, mortality = 99.996825%.   LD(Probit 9): 1234.5",
        "Lower 95% fiducial limit of LD(Probit 9): 1000.   ",
        "Upper 95% fiducial limit of LD(Probit 9): 1E-06   ",
    };
    EXPECT_EQ(Lines(ResultsSummaryText(s)), expected);
}

TEST(ResultsSummary, ALimitThatCannotExistReadsUnavailable) {
    const ModelFit run = Analysed(kExample);
    ResultsSummary s = ResultsSummaryOf(run);
    // The summary of the Run: its LD50 and its limits, the table's row of 50 %.
    const LethalDoseRow ld50 = LethalDoseTableRow(run, LethalDoseTableRowOf(50));
    EXPECT_EQ(s.ld50.dose, ld50.dose);
    EXPECT_EQ(s.ld50.upper, ld50.doseUpper);
    EXPECT_EQ(s.probit9.lower, LethalDoseTableRow(run, 16).doseLower);
    s.ld50.lower = UnavailableValue();
    s.probit9.upper = UnavailableValue();
    const std::vector<std::string> lines = Lines(ResultsSummaryText(s));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[7],
              "Lower 95% fiducial limit of LD(50):  Unavailable.   Upper 95% fiducial "
              "limit of LD(50):  " +
                  PlainNumberText(ld50.doseUpper) + "   ");
    EXPECT_EQ(lines[11], "Upper 95% fiducial limit of LD(Probit 9): Unavailable   ");
    EXPECT_EQ(lines[6], "LD(50): " + PlainNumberText(ld50.dose) + "   ");
}

TEST(ResultsTable, TheExampleFillsRowsOneToFiveAndTheControlRow) {
    const ModelFit s = Analysed(kExample);
    const ResultsTableTexts texts = ResultsTableTextsOf(s, {"0", " 49", "0"});
    ASSERT_EQ(texts.rows.size(), static_cast<std::size_t>(kResultsTableRows));
    EXPECT_EQ(texts.usedDoseCount, 5);

    const ResultsTableRow control{.dose = "0",
                                  .logDose = "",
                                  .sampleSize = "49",
                                  .deadCount = "0",
                                  .mortality = "0",
                                  .correctedMortality = "0",
                                  .probit = "",
                                  .expectedProbit = "",
                                  .probitLower = "",
                                  .probitUpper = ""};
    EXPECT_EQ(texts.rows[0], control);

    const ResultsTableRow& first = texts.rows[1];
    EXPECT_EQ(first.dose, "2.6");
    EXPECT_EQ(first.logDose, "0.414973347970818");  // log10(2.6)
    EXPECT_EQ(first.sampleSize, "50");
    EXPECT_EQ(first.deadCount, "6");
    EXPECT_EQ(first.mortality, "12");  // 6 of 50
    EXPECT_EQ(first.correctedMortality, "12");
    // The probit of 12 % by the rational approximation the program keeps,
    // 3.82491 (the exact one is 3.82501), to four decimals.
    EXPECT_EQ(first.probit, "3.8249");
    // The window's cells, left to right, as its columns head them.
    const std::array<std::string, kResultsTableColumns> cells = ResultsTableCells(first);
    const char* const leftToRight[] = {"2.6", "0.414973347970818", "50", "6", "12", "12", "3.8249"};
    for (std::size_t column = 0; column < std::size(leftToRight); ++column)
        EXPECT_EQ(cells[column], leftToRight[column]) << "column " << column;
    EXPECT_EQ(cells[9], first.probitUpper);
    EXPECT_EQ(texts.rows[2].mortality, "33.33");  // 16 of 48
    EXPECT_EQ(texts.rows[5].dose, "10.2");
    for (int i = 1; i <= 5; ++i) {
        for (const std::string* box :
             {&texts.rows[i].expectedProbit, &texts.rows[i].probitLower, &texts.rows[i].probitUpper}) {
            EXPECT_FALSE(box->empty()) << "row " << i;
        }
    }
    for (int i = 6; i < kResultsTableRows; ++i) EXPECT_EQ(texts.rows[i], ResultsTableRow{}) << i;
}

TEST(ResultsTable, RoundsHalvesToEvenAndShowsEveryUsedDoseOfALargeFile) {
    // 0.125 % of 160000 dead: 0.12, the even hundredth; 0.135 %: 0.14. The
    // probits 3.12345 and 3.12355 to four decimals: halves go to the even digit.
    const UsedRow first{.row = {.dose = 0.5, .sampleSize = 160000, .deadCount = 200},
                        .logDose = std::log10(0.5),
                        .correctedMortality = 0.00125,
                        .empiricalValue = 3.12345,
                        .weight = 0,
                        .workingValue = 0};
    DoseLimits limits{.expected = 4.56789,
                      .variance = 0,
                      .lower = 2,
                      .upper = -0.00004,
                      .testedDose = 0.5,
                      .doseLower = 0,
                      .doseUpper = 0};
    const ResultsTableRow row1 = ResultsTableRowOf(first, limits);
    EXPECT_EQ(row1.dose, "0.5");
    EXPECT_EQ(row1.logDose, PlainNumberText(std::log10(0.5)));
    EXPECT_EQ(row1.sampleSize, "160000");
    EXPECT_EQ(row1.mortality, "0.12");
    EXPECT_EQ(row1.correctedMortality, "0.12");
    EXPECT_EQ(row1.probit, "3.1234");
    EXPECT_EQ(row1.expectedProbit, "4.5679");
    EXPECT_EQ(row1.probitLower, "2");
    EXPECT_EQ(row1.probitUpper, "0");
    UsedRow second = first;
    second.row = {.dose = 1, .sampleSize = 160000, .deadCount = 216};
    second.empiricalValue = 3.12355;
    const ResultsTableRow row2 = ResultsTableRowOf(second, limits);
    EXPECT_EQ(row2.mortality, "0.14");
    EXPECT_EQ(row2.probit, "3.1236");

    // A data file's 16 used doses, the control 1 dead of 30.
    std::vector<DoseRow> rows = {{.dose = 0, .sampleSize = 30, .deadCount = 1}};
    for (int i = 1; i <= 16; ++i)
        rows.push_back({.dose = 0.5 * i, .sampleSize = 100, .deadCount = 5.0 + 5 * i});
    const ModelFit run = Analysed(rows);
    const ResultsTableTexts texts = ResultsTableTextsOf(run, {" 0.5ppm", "", "abc"});
    EXPECT_EQ(texts.rows[0].dose, "0.5");  // the number at the start of the box
    EXPECT_EQ(texts.rows[0].sampleSize, "0");
    EXPECT_EQ(texts.rows[0].deadCount, "0");
    EXPECT_EQ(texts.rows[0].mortality, "3.33");
    EXPECT_EQ(texts.usedDoseCount, 16);
    for (int i = 1; i <= 16; ++i) {
        const auto used = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(texts.rows[i], ResultsTableRowOf(run.rows[used], UsedDoseLimits(run, used))) << i;
    }
    EXPECT_EQ(texts.rows[16].dose, "8");
    EXPECT_EQ(texts.rows[16].mortality, "85");
    EXPECT_EQ(texts.rows[17], ResultsTableRow{});
}

TEST(ExpectedDoseGrid, HeadingsAndTheFifteenListedMortalities) {
    const ModelFit s = Analysed(kExample);
    const std::vector<ExpectedGridRow> rows = ExpectedDoseGridTexts(s);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], (ExpectedGridRow{"Mortality", "log(Dose)", "Dose", "Dose Lower limit (95%)",
                                        "Dose Upper limit (95%)"}));
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[15][0], "99");
    EXPECT_EQ(rows[9][0], "50");
    EXPECT_EQ(rows[9][1], kExampleResults.logLD50);
    // The LD50 of the grid is the one the results table's summary gives.
    EXPECT_EQ("LD(50): " + rows[9][2] + "   ", Lines(ResultsSummaryText(ResultsSummaryOf(s)))[6]);
    EXPECT_EQ(rows[9][2], kExampleResults.ld50);
    EXPECT_EQ(rows[13][3], kExampleResults.ld90Lower);
    EXPECT_EQ(rows[2], ExpectedGridRowOf(LethalDoseTableRow(s, 1)));
    LethalDoseRow unavailable = LethalDoseTableRow(s, 1);
    unavailable.doseUpper = UnavailableValue();
    EXPECT_EQ(ExpectedGridRowOf(unavailable)[4], "Unavailable");
}

}  // namespace
