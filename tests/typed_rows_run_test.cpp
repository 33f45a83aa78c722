#include "presentation/typed_rows_run.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "presentation/lethal_dose_levels.h"
#include "tests/test_support.h"

namespace {

std::string DataPath(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/" + name;
}

// The rows of a data file as a user would type them into a grid.
std::vector<GridRowTexts> TypedRowsOfFile(const std::string& path) {
    MainWindowSession session;
    EXPECT_TRUE(ReadDataFileFromMainWindow(session, path).ok) << path;
    return AllFileRowsForGrid(session);
}

}  // namespace

TEST(TypedRowsRun, TheTypedExampleGivesItsResultsAndLethalDosesAtAnyLevel) {
    MainWindowSession session;
    const MainRunReport report = RunOnTypedRows(session, BuiltInExampleRows());
    ASSERT_EQ(report.step, MainRunStep::Completed) << report.message;
    EXPECT_EQ(report.results.interceptA, kExampleResults.interceptA);
    EXPECT_EQ(report.results.slopeB, kExampleResults.slopeB);
    EXPECT_EQ(report.results.chiSquare, kExampleResults.chiSquare);
    EXPECT_EQ(report.results.heterogeneityFactor, kExampleResults.chiSquareByDf);
    EXPECT_EQ(GValueText(session.RunFit()), kExampleResults.gValue);
    EXPECT_TRUE(report.fileRowsForGrid.empty());

    const LethalDoseLevelTable table = LethalDoseLevelTexts(session.RunFit(), "10, 50 90");
    ASSERT_TRUE(table.Ok()) << table.problem;
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].level, "LD10");
    EXPECT_EQ(table.rows[0].dose, kExampleResults.ld10);
    EXPECT_EQ(table.rows[1].dose, kExampleResults.ld50);
    EXPECT_EQ(table.rows[1].lower, kExampleResults.ld50Lower);
    EXPECT_EQ(table.rows[1].upper, kExampleResults.ld50Upper);
    EXPECT_EQ(table.rows[2].lower, kExampleResults.ld90Lower);
    EXPECT_EQ(table.rows[2].upper, kExampleResults.ld90Upper);
    // Between the table's rows: at the exact probit of the level, inside its neighbours.
    const LethalDoseLevelTable between = LethalDoseLevelTexts(session.RunFit(), "45");
    ASSERT_TRUE(between.Ok());
    EXPECT_LT(std::stod(between.rows[0].dose), NumberOf(kExampleResults.ld50));
    EXPECT_GT(std::stod(between.rows[0].dose), NumberOf(kExampleResults.ld10));

    EXPECT_NE(LethalDoseLevelTexts(session.RunFit(), "50, 100").problem.find("100"), std::string::npos);
}

TEST(TypedRowsRun, EveryRowADataFileCanHoldCanBeTyped) {
    // All 21 rows of a file typed in: the same Run as the file's own.
    const std::vector<GridRowTexts> typed = TypedRowsOfFile(DataPath("rows-21.txt"));
    ASSERT_EQ(typed.size(), 21u);
    MainWindowSession fromFile;
    ASSERT_TRUE(ReadDataFileFromMainWindow(fromFile, DataPath("rows-21.txt")).ok);
    const MainRunReport fileRun = RunOnTypedRows(fromFile, {});
    ASSERT_EQ(fileRun.step, MainRunStep::Completed) << fileRun.message;
    EXPECT_EQ(fileRun.fileRowsForGrid.size(), 21u);

    MainWindowSession session;
    const MainRunReport typedRun = RunOnTypedRows(session, typed);
    ASSERT_EQ(typedRun.step, MainRunStep::Completed) << typedRun.message;
    EXPECT_EQ(typedRun.results.ld50, fileRun.results.ld50);
    EXPECT_EQ(typedRun.results.chiSquare, fileRun.results.chiSquare);
    EXPECT_EQ(session.RunFit().rows.size(), fromFile.RunFit().rows.size());
    EXPECT_EQ(RowsOf(session.RunDataset()), RowsOf(fromFile.RunDataset()));

    std::vector<GridRowTexts> tooMany = typed;
    tooMany.push_back(typed.back());
    const MainRunReport refused = RunOnTypedRows(session, tooMany);
    EXPECT_EQ(refused.step, MainRunStep::DataError);
    EXPECT_EQ(refused.message, "At most 21 rows can be analysed: the control and 20 doses.");
    EXPECT_EQ(RowsOf(session.RunDataset()), RowsOf(fromFile.RunDataset()));  // the last Run stays
}

TEST(TypedRowsRun, ABadBoxIsNamedByItsRowAndValueAsTheMainWindowNamesIt) {
    struct Case {
        int row;
        int value;  // 0 dose, 1 n, 2 r
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {15, 2, "12abc", "Row 15: r '12abc' is not a number."},
        {3, 0, "", "Row 3: dose is empty."},
        {0, 1, "4,9", "Row 0 (control): n '4,9' is not a number; use a point as decimal separator."},
        {20, 0, "1e400",
         "Row 20: dose '1e400' is out of range: too large or too close to 0 to compute with."},
    };
    for (const Case& c : cases) {
        std::vector<GridRowTexts> rows = TypedRowsOfFile(DataPath("rows-21.txt"));
        std::string* box[] = {&rows[c.row].dose, &rows[c.row].sampleSize, &rows[c.row].deadCount};
        *box[c.value] = c.text;
        MainWindowSession session;
        const MainRunReport report = RunOnTypedRows(session, rows);
        EXPECT_EQ(report.step, MainRunStep::DataError) << c.message;
        EXPECT_EQ(report.message, c.message);
        ASSERT_TRUE(report.errorBox) << c.message;
        EXPECT_EQ(report.errorBox->row, c.row);
        EXPECT_EQ(static_cast<int>(report.errorBox->value), c.value);
        EXPECT_FALSE(session.LastRun());
    }
    // A dataset the fit refuses names its row too.
    std::vector<GridRowTexts> rows = BuiltInExampleRows();
    rows[2].deadCount = "52";
    MainWindowSession session;
    const MainRunReport report = RunOnTypedRows(session, rows);
    EXPECT_EQ(report.step, MainRunStep::DataError);
    EXPECT_EQ(report.message, "Row 2: more dead (52) than tested (48).");
    ASSERT_TRUE(report.errorBox);
    EXPECT_EQ(report.errorBox->row, 2);
    EXPECT_EQ(report.errorBox->value, DoseRowValue::DeadCount);
}

TEST(TypedRowsRun, TheBuiltInExampleIsTheMainWindowsStartUpGrid) {
    const std::vector<GridRowTexts> rows = BuiltInExampleRows();
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].dose, kExampleRowTexts[i][0]);
        EXPECT_EQ(rows[i].sampleSize, kExampleRowTexts[i][1]);
        EXPECT_EQ(rows[i].deadCount, kExampleRowTexts[i][2]);
    }
}
