#include "presentation/results_table.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "core/probit_fit.h"
#include "output/status_text.h"
#include "presentation/expected_dose_grid.h"
#include "tests/test_support.h"

namespace {

const std::vector<DoseRow>& kExample = kExampleRows;

AnalysisState Analysed(const std::vector<DoseRow>& rows) {
    AnalysisState state;
    const RunResult run = RunAnalysis(state, rows, static_cast<double>(rows.size()));
    EXPECT_TRUE(run.Completed()) << FitStatusText(run.status);
    return state;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(ResultsSummary, TwelveLinesOfPlainUnroundedNumbers) {
    AnalysisState s;
    s.interceptA = -1.5;
    s.slopeB = 4.2;
    s.chiSquare = 1.25;
    s.slopeVariance = 0.0625;
    s.slopeStdError = 0.25;
    s.logLD50 = 1.547619047619048;
    s.logLD50Variance = 0.0004;
    s.logLD50StdError = 0.02;
    s.lethalDose[kLethalRowLD50] = 35.27;
    s.lethalDoseLower[kLethalRowLD50] = 30.5;
    s.lethalDoseUpper[kLethalRowLD50] = 41;
    s.lethalDose[kLethalRowProbit9] = 1234.5;
    s.lethalDoseLower[kLethalRowProbit9] = 1000;
    s.lethalDoseUpper[kLethalRowProbit9] = 0.000001;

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
    AnalysisState s = Analysed(kExample);
    s.lethalDoseLower[kLethalRowLD50] = UnavailableValue();
    s.lethalDoseUpper[kLethalRowProbit9] = UnavailableValue();
    const std::vector<std::string> lines = Lines(ResultsSummaryText(s));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[7],
              "Lower 95% fiducial limit of LD(50):  Unavailable.   Upper 95% fiducial "
              "limit of LD(50):  " +
                  PlainNumberText(s.lethalDoseUpper[kLethalRowLD50]) + "   ");
    EXPECT_EQ(lines[11], "Upper 95% fiducial limit of LD(Probit 9): Unavailable   ");
    EXPECT_EQ(lines[6], "LD(50): " + PlainNumberText(s.lethalDose[kLethalRowLD50]) + "   ");
}

TEST(ResultsTable, TheExampleFillsRowsOneToFiveAndTheControlRow) {
    const AnalysisState s = Analysed(kExample);
    const ResultsTableTexts texts = ResultsTableTextsOf(s, {"0", " 49", "0"});
    ASSERT_EQ(texts.rows.size(), static_cast<std::size_t>(kResultsTableRows));
    EXPECT_EQ(texts.usedDoseCount, 5);

    const ResultsTableRow control{"0", "", "49", "0", "0", "0", "", "", "", ""};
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
    AnalysisState s;
    s.usedDoseCount = 16;
    for (std::vector<double>* column :
         {&s.dose, &s.logDose, &s.sampleSize, &s.deadCount, &s.correctedMortality, &s.empiricalProbit,
          &s.expectedProbit, &s.probitLowerLimit, &s.probitUpperLimit}) {
        column->resize(17);
    }
    for (int i = 1; i <= 16; ++i) {
        s.dose[i] = 0.5 * i;
        s.logDose[i] = std::log10(0.5 * i);
        s.sampleSize[i] = 160000;
        s.deadCount[i] = 1000 * i;
        s.correctedMortality[i] = 0.05;
    }
    s.deadCount[1] = 200;               // 0.125 % of 160000: 0.12, the even hundredth
    s.deadCount[2] = 216;               // 0.135 %: 0.14
    s.correctedMortality[1] = 0.00125;  // 0.12
    s.empiricalProbit[1] = 3.12345;     // 3.1234 and 3.1236: halves go to the even digit
    s.empiricalProbit[2] = 3.12355;
    s.expectedProbit[1] = 4.56789;
    s.probitLowerLimit[1] = 2;
    s.probitUpperLimit[1] = -0.00004;
    s.controlMortality = 0.1 / 3;

    const ResultsTableTexts texts = ResultsTableTextsOf(s, {" 0.5ppm", "", "abc"});
    EXPECT_EQ(texts.rows[0].dose, "0.5");  // the number at the start of the box
    EXPECT_EQ(texts.rows[0].sampleSize, "0");
    EXPECT_EQ(texts.rows[0].deadCount, "0");
    EXPECT_EQ(texts.rows[0].mortality, "3.33");

    EXPECT_EQ(texts.rows[1].dose, "0.5");
    EXPECT_EQ(texts.rows[1].logDose, PlainNumberText(std::log10(0.5)));
    EXPECT_EQ(texts.rows[1].sampleSize, "160000");
    EXPECT_EQ(texts.rows[1].mortality, "0.12");
    EXPECT_EQ(texts.rows[2].mortality, "0.14");
    EXPECT_EQ(texts.rows[1].correctedMortality, "0.12");
    EXPECT_EQ(texts.rows[1].probit, "3.1234");
    EXPECT_EQ(texts.rows[2].probit, "3.1236");
    EXPECT_EQ(texts.rows[1].expectedProbit, "4.5679");
    EXPECT_EQ(texts.rows[1].probitLower, "2");
    EXPECT_EQ(texts.rows[1].probitUpper, "0");

    EXPECT_EQ(texts.usedDoseCount, 16);
    EXPECT_EQ(texts.rows[16].dose, "8");
    EXPECT_EQ(texts.rows[16].mortality, "10");
    EXPECT_EQ(texts.rows[17], ResultsTableRow{});
}

TEST(ExpectedDoseGrid, HeadingsAndTheFifteenListedMortalities) {
    AnalysisState s = Analysed(kExample);
    s.lethalDoseUpper[2] = UnavailableValue();
    const std::vector<ExpectedGridRow> rows = ExpectedDoseGridTexts(s);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], (ExpectedGridRow{"Mortality", "log(Dose)", "Dose", "Dose Lower limit (95%)",
                                        "Dose Upper limit (95%)"}));
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[15][0], "99");
    EXPECT_EQ(rows[9][0], "50");
    EXPECT_EQ(rows[9][1], kExampleResults.logLD50);
    // The LD50 of the grid is the one the results table's summary gives.
    EXPECT_EQ("LD(50): " + rows[9][2] + "   ", Lines(ResultsSummaryText(s))[6]);
    EXPECT_EQ(rows[9][2], kExampleResults.ld50);
    EXPECT_EQ(rows[13][3], kExampleResults.ld90Lower);
    EXPECT_EQ(rows[2][4], "Unavailable");
}

}  // namespace
