#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "presentation/main_window_logic.h"
#include "tests/session_compare.h"
#include "tests/test_support.h"
#include "tests/ui/accessibility_checks.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/main_window_driver.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/background_window.h"
#include "ui/dialogs.h"
#include "ui/group_frame.h"
#include "ui/main_window.h"

namespace {

QString ExampleFile() {
    return QString(PROBIT_EXAMPLES_DIR) + "/example.txt";
}
QString Fixture(const char* name) {
    return QString(PROBIT_TEST_DATA_DIR) + "/" + name;
}

const MainControl kResultBoxes[] = {MainControl::Intercept,
                                    MainControl::Slope,
                                    MainControl::LD50,
                                    MainControl::LD90,
                                    MainControl::ChiSquare,
                                    MainControl::DegreesOfFreedom,
                                    MainControl::HeterogeneityFactor,
                                    MainControl::LD10};

// The main window as a user meets it, with scripted dialogs.
class MainWindowTest : public MainWindowDriver {
protected:
    void ExpectRowsShown(int lastShownRow, const std::string& context) {
        for (int row = 0; row < kGridRowCount; ++row) {
            for (const GridColumnName& column : kGridColumns) {
                EXPECT_EQ(Grid(column.value, row).IsVisible(), row <= lastShownRow)
                    << context << ": " << Grid(column.value, row).Name();
            }
        }
    }

    // Holds straight after a completed Run of the example, typed or read from a file. Run itself
    // is expected to be disabled then; an edit alone does not bring it back, it takes "Use these
    // data" or Enter in a filled grid. Call this before anything that clears the results.
    void ExpectExampleResults() {
        const ExampleResults& expected = kExampleResults;
        EXPECT_EQ(Text(Intercept), expected.interceptA);
        EXPECT_EQ(Text(Slope), expected.slopeB);
        EXPECT_EQ(Text(ChiSquare), expected.chiSquare);
        EXPECT_EQ(Text(DegreesOfFreedom), expected.degreesOfFreedom);
        EXPECT_EQ(Text(LD50), expected.ld50);
        EXPECT_EQ(Text(LD90), expected.ld90);
        EXPECT_EQ(Text(LD10), expected.ld10);
        EXPECT_EQ(Text(HeterogeneityFactor), expected.chiSquareByDf);
        EXPECT_FALSE(Box(GWarning)->isVisible());
        for (MainControl box : {LD50, LD90, LD10}) EXPECT_TRUE(Box(box)->isVisible());
        EXPECT_TRUE(Button(TableOfResults)->isEnabled());
        EXPECT_TRUE(Button(SaveOutputFiles)->isEnabled());
        EXPECT_FALSE(Button(Run)->isEnabled());
        // Another data file can be read after a Run.
        EXPECT_TRUE(Button(ReadDataFile)->isEnabled());
    }

    // The counterpart of ExpectExampleResults for the time after an edit, a refused file or a
    // newly read one. `context` goes into each failure, since the callers run this in loops.
    void ExpectResultBoxesEmpty(const std::string& context) {
        for (MainControl box : kResultBoxes)
            EXPECT_EQ(Text(box), "") << context << ": " << Control(box).objectName;
        EXPECT_FALSE(Box(GWarning)->isVisible()) << context;
    }
};

TEST_F(MainWindowTest, TheRoadOfATypicalAnalysis) {
    // Start-up: grid hidden, Run disabled, only "File" ready.
    ExpectRowsShown(-1, "start-up");
    EXPECT_EQ(form->windowTitle(), "Probit Analysis");
    EXPECT_EQ(Text(DoseCount), "6");
    EXPECT_TRUE(Label(DoseCountPrompt)->isVisible());
    EXPECT_FALSE(Button(Run)->isEnabled());
    EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled());
    EXPECT_FALSE(Button(TableOfResults)->isEnabled());
    EXPECT_TRUE(Button(ReadDataFile)->isEnabled());
    EXPECT_FALSE(Button(UseTheseData)->isVisible());

    EnterDoseCount("6");
    ExpectRowsShown(5, "6 doses");
    EXPECT_EQ(Grid(DoseRowValue::Dose, 5).Text(), "10.2");
    EXPECT_EQ(Grid(DoseRowValue::SampleSize, 0).Text(), "49");
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 3).Text(), "24");
    EXPECT_FALSE(Label(DoseCountPrompt)->isVisible());
    EXPECT_TRUE(Grid(DoseRowValue::SampleSize, 0).HasFocus());
    EXPECT_FALSE(Button(Run)->isEnabled());

    ASSERT_TRUE(Button(UseTheseData)->isVisible());
    Click(Button(UseTheseData));
    EXPECT_TRUE(Button(Run)->isEnabled());

    Click(Button(Run));
    ExpectExampleResults();
    EXPECT_TRUE(ControlOf<QWidget>(Chart)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Button(MortalityDoseChart));
    EXPECT_TRUE(Button(MortalityDoseChart)->isEnabled());
    EXPECT_TRUE(Button(ProbitDoseChart)->isEnabled());
    EXPECT_TRUE(Button(LargeGraph)->isEnabled());

    // An edit in any grid box clears the results and disables Run, Table and Save.
    const struct {
        DoseRowValue column;
        int row;
    } edits[] = {{DoseRowValue::Dose, 0},
                 {DoseRowValue::SampleSize, 2},
                 {DoseRowValue::DeadCount, 5},
                 {DoseRowValue::Dose, 4}};
    for (const auto& edit : edits) {
        const BoxCell cell = Grid(edit.column, edit.row);
        const std::string where = cell.Name();
        const QString original = cell.Text();
        QLineEdit* box = cell.Open();
        ASSERT_NE(box, nullptr) << where;
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_0);
        ExpectResultBoxesEmpty(where);
        EXPECT_FALSE(Button(Run)->isEnabled()) << where;
        EXPECT_FALSE(Button(TableOfResults)->isEnabled()) << where;
        EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled()) << where;
        EXPECT_FALSE(Button(MortalityDoseChart)->isEnabled()) << where;

        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_EQ(cell.Text(), original);
        Enter(box);  // a filled grid: Enter enables Run and moves there
        EXPECT_EQ(QApplication::focusWidget(), Button(Run)) << where;
        Click(Button(Run));
        ExpectExampleResults();
    }
}

TEST_F(MainWindowTest, TheKeyboardAloneWalksTheRoad) {
    Enter(Box(DoseCount));
    ASSERT_TRUE(Grid(DoseRowValue::SampleSize, 0).HasFocus());
    Enter(QApplication::focusWidget());
    ASSERT_EQ(QApplication::focusWidget(), Button(Run));
    Enter(QApplication::focusWidget());
    ExpectExampleResults();
}

TEST_F(MainWindowTest, EnterInTheNumberOfDoses) {
    EnterDoseCount("3");
    EXPECT_EQ(Label(Messages)->text(), "It must be >3!  Reenter!");
    EXPECT_TRUE(Label(Messages)->isVisible());
    EXPECT_EQ(Text(DoseCount), "");
    ExpectRowsShown(-1, "3");

    // 3.5 - 1 rounds to 2: rows 0..2.
    EnterDoseCount("3.5");
    ExpectRowsShown(2, "3.5");
    EXPECT_FALSE(Label(Messages)->isVisible());
    EXPECT_TRUE(Label(GridQuotation)->isVisible());

    EnterDoseCount("10");
    ExpectRowsShown(9, "10");
    EXPECT_FALSE(Label(GridQuotation)->isVisible());  // rows 7..9 take its place

    dialogs.ExpectOpenFile(QString());  // cancelled
    EnterDoseCount("12");
    ExpectRowsShown(-1, "12");
    EXPECT_EQ(Label(Messages)->text().toStdString(), DoseCountFileInputMessage());
    EXPECT_TRUE(Label(Messages)->isVisible());
    EXPECT_FALSE(session.FileDataLoaded());

    // "Use these data" and Run with 12 doses: rows past row 9 cannot be typed.
    const MainWindowSession before = session;
    ASSERT_TRUE(Button(UseTheseData)->isVisible());
    Click(Button(UseTheseData));
    Click(Button(Run));
    EXPECT_NE(Label(Messages)->text().indexOf("rows 0 to 9 only"), -1)
        << Label(Messages)->text().toStdString();
    EXPECT_TRUE(SameSession(session, before));
    EXPECT_TRUE(Button(ReadDataFile)->isEnabled());
    EXPECT_FALSE(ControlOf<QWidget>(Chart)->isVisible());
    ExpectResultBoxesEmpty("12 doses");
}

TEST_F(MainWindowTest, RunAnalysesTheRowsTheNumberOfDosesSelects) {
    // 3.5 selects rows 0 to 2: two treated rows are too few.
    EnterDoseCount("3.5");
    Click(Button(UseTheseData));
    Click(Button(Run));
    EXPECT_EQ(Label(Instructions)->text(), " Degree of freedom = 0, stop!");
    EXPECT_TRUE(Label(Instructions)->isVisible());
    EXPECT_FALSE(session.LastRun());

    // 10.4 selects rows 0 to 9: the rows typed before the file dialog was cancelled.
    std::vector<GridRowTexts> rows = ExampleGridRows();
    rows.insert(rows.end(),
                {{"13", "50", "45"}, {"16", "50", "46"}, {"20", "50", "48"}, {"25", "50", "49"}});
    TypeRows(rows);
    dialogs.ExpectOpenFile(QString());
    EnterDoseCount("10.4");
    Click(Button(UseTheseData));
    Click(Button(Run));
    ASSERT_TRUE(session.LastRun()) << Label(Instructions)->text().toStdString();
    EXPECT_EQ(static_cast<int>(session.RunFit().rows.size()), 9);
    EXPECT_EQ(session.RunFit().rows[8].row.dose, 25);
    EXPECT_FALSE(Text(LD50).empty());
}

TEST_F(MainWindowTest, TheFileButtonReadsADataFileThatRunAnalyses) {
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "trial.txt";
    std::filesystem::copy_file(ExampleFile().toStdString(), data);

    // Typed data first, then the file takes their place.
    EnterDoseCount("6");
    Type(Grid(DoseRowValue::DeadCount, 4), "41");

    dialogs.ExpectOpenFile(QString::fromStdString(data.string()));
    Click(Button(ReadDataFile));
    // The window names the file read, its description and its rows.
    EXPECT_EQ(Label(Messages)->text(),
              "Read trial.txt\n\"Toxicity test of the...ty of insects by dose\"\n"
              "6 rows: the control and 5 treatments.");
    EXPECT_TRUE(Label(Messages)->isVisible());
    EXPECT_EQ(Text(DoseCount), "6");
    EXPECT_FALSE(Box(DoseCount)->isEnabled());
    EXPECT_TRUE(Button(Run)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Button(Run));
    ExpectRowsShown(-1, "after the file");

    Click(Button(Run));
    ExpectExampleResults();
    // Run wrote the file's rows into the grid; that is not an edit of the data.
    EXPECT_EQ(Grid(DoseRowValue::Dose, 5).Text(), "10.2");
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 4).Text(), "42");
    EXPECT_TRUE(session.FileDataLoaded());

    // File data are saved beside the data file without a dialog.
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().title, "Task completed");
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("File saved. Congratulation!"))
        << dialogs.shown().back().text.toStdString();
    const std::string report = (folder.Path() / "trial-0_output.txt").string();
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_EQ(Text(OutputFile), report);
}

TEST_F(MainWindowTest, ARefusedDataFileNamesItselfAndChangesNothing) {
    RunTheExample();
    EnterDoseCount("6");
    const MainWindowSession before = session;
    for (const char* name : {"more-dead.txt", "no-such-file.txt"}) {
        dialogs.ExpectOpenFile(Fixture(name));
        dialogs.ExpectMessageBox();
        EnterDoseCount("12");
        EXPECT_NE(dialogs.shown().back().text.indexOf(name), -1)
            << dialogs.shown().back().text.toStdString();
        EXPECT_TRUE(SameSession(session, before)) << name;
        EXPECT_TRUE(Box(DoseCount)->isEnabled());
        EXPECT_EQ(Text(DoseCount), "12");
        EXPECT_FALSE(Button(Run)->isEnabled());
    }
}

TEST_F(MainWindowTest, SaveOutputAsksForTheDescriptionAndTheFileName) {
    TempFolder folder;
    RunTheExample();
    const QString chosen = QString::fromStdString((folder.Path() / "test1.txt").string());
    dialogs.ExpectInputBox(QString("Toxicity test of the example"));
    dialogs.ExpectSaveFile(chosen);
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    ASSERT_EQ(dialogs.shown().size(), 3u);
    const auto& input = dialogs.shown()[0];
    EXPECT_EQ(input.title, "Description line");
    EXPECT_EQ(input.text,
              "Enter the description for your data (Species name, insecticide, method, etc.)");
    EXPECT_EQ(input.defaultText, "Toxicity test of ");
    EXPECT_EQ(dialogs.shown()[2].title, "Task completed");
    EXPECT_TRUE(dialogs.shown()[2].text.startsWith("File saved. Congratulation!"));

    const std::filesystem::path report = folder.Path() / "test1-0_output.txt";
    EXPECT_EQ(Text(OutputFile), report.string());
    EXPECT_EQ(Box(OutputFile)->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_NE(ReadWholeFile(report).find("Project : Toxicity test of the example"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "test1-data.txt"));
}

TEST_F(MainWindowTest, ACancelledDescriptionGivesAnEmptyTitleAndACancelledNameNoSave) {
    TempFolder folder;
    RunTheExample();
    const QString chosen = QString::fromStdString((folder.Path() / "test1.txt").string());

    // The save dialog's Cancel writes nothing and says nothing, with or without a description.
    dialogs.ExpectInputBox(std::nullopt);
    dialogs.ExpectSaveFile(QString());
    Click(Button(SaveOutputFiles));
    // Second round: the description is accepted unchanged, so the cancelled file name alone must
    // be enough to stop the save.
    dialogs.ExpectInputBox(QString("Toxicity test of "));
    dialogs.ExpectSaveFile(QString());
    Click(Button(SaveOutputFiles));
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(Text(OutputFile), "");

    // A cancelled description box gives an empty title and the save goes on.
    dialogs.ExpectInputBox(std::nullopt);
    dialogs.ExpectSaveFile(chosen);
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    EXPECT_EQ(dialogs.shown().back().title, "Task completed");
    const std::filesystem::path report = folder.Path() / "test1-0_output.txt";
    // rfind with start 0 tests for a prefix: the report must begin with this line, the title being
    // empty and the line ending in CR LF.
    EXPECT_EQ(ReadWholeFile(report).rfind("Project : \r\n", 0), 0u);
    EXPECT_EQ(Text(OutputFile), report.string());
}

TEST_F(MainWindowTest, SaveWithoutACompletedRunOfTheseDataSaysSoAndWritesNothing) {
    TempFolder folder;
    const auto pressSave = [&](const char* when) {
        EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled()) << when;
        // The handler itself, as if the button could be pressed.
        dialogs.ExpectMessageBox();
        ASSERT_TRUE(QMetaObject::invokeMethod(form, "SaveOutput"));
        EXPECT_EQ(dialogs.shown().back().kind, ScriptedDialogs::Kind::MessageBox) << when;
        EXPECT_FALSE(dialogs.shown().back().text.isEmpty()) << when;
        EXPECT_EQ(Text(OutputFile), "") << when;
    };
    pressSave("before any Run");
    RunTheExample();
    Type(Grid(DoseRowValue::DeadCount, 2), "17");
    pressSave("after an edit of the analysed data");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(MainWindowTest, DataErrorsKeepTheGridAndTheEarlierResults) {
    RunTheExample();
    const MainWindowSession earlier = session;
    using enum DoseRowValue;
    const struct {
        DoseRowValue column;
        int row;
        const char* text;
        const char* message;
        DoseRowValue namedColumn;  // the box the message names, which gets the focus
    } cases[] = {
        {SampleSize, 2, "0", "Row 2: sample size n (0) must be above 0.", SampleSize},
        {Dose, 1, "2,6", "Row 1: dose '2,6' is not a number", Dose},
        {DeadCount, 0, "49", "Row 0 (control): every control insect is dead", DeadCount},
        {DeadCount, 3, "", "Row 3: r is empty.", DeadCount},
        {DeadCount, 4, "52", "Row 4: more dead (52) than tested (49).", DeadCount},
        {SampleSize, 4, "40", "Row 4: more dead (42) than tested (40).", DeadCount},
        {Dose, 5, "-1", "Row 5: dose (-1) must be above 0 in a treated row.", Dose},
        {Dose, 3, "1e400", "Row 3: dose '1e400' is out of range", Dose},
    };
    for (const auto& c : cases) {
        const BoxCell box = Grid(c.column, c.row);
        const QString original = box.Text();
        Type(box, c.text);
        Click(Button(UseTheseData));
        dialogs.ExpectMessageBox();
        Click(Button(Run));
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().title, "Data error");
        EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning) << c.message;
        EXPECT_TRUE(dialogs.shown().back().text.startsWith(c.message))
            << dialogs.shown().back().text.toStdString();
        // Once the message is closed, the box it names has the focus, its text selected.
        const BoxCell named = Grid(c.namedColumn, c.row);
        EXPECT_TRUE(named.HasFocus()) << c.message;
        ASSERT_NE(named.Editor(), nullptr) << c.message;
        EXPECT_EQ(QApplication::focusWidget(), named.Editor()) << c.message;
        EXPECT_EQ(named.Editor()->selectedText(), named.Text()) << c.message;
        EXPECT_EQ(named.Editor()->hasSelectedText(), !named.Text().isEmpty()) << c.message;
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(Grid(DoseRowValue::Dose, 5).Text(), c.row == 5 ? "-1" : "10.2");
        EXPECT_TRUE(Button(Run)->isEnabled()) << c.message;
        EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled()) << c.message;
        EXPECT_TRUE(SameSession(session, earlier)) << c.message;
        Type(box, original);
    }
}

TEST_F(MainWindowTest, GOfOneOrMoreShowsTheWarningAndNoLimits) {
    TypeRows({{"0", "50", "0"}, {"1", "50", "20"}, {"2", "50", "21"}, {"4", "50", "25"}});
    Click(Button(UseTheseData));
    Click(Button(Run));
    ASSERT_GE(session.RunFit().line.gValue, 1);
    EXPECT_EQ(Text(LD90), "Unavailable");
    EXPECT_EQ(Text(LD10), "Unavailable");
    EXPECT_TRUE(Box(LD90)->font().bold());
    EXPECT_EQ(Box(LD90)->font().pointSize(), 10);
    EXPECT_EQ(Box(LD90)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(Box(GWarning)->isVisible());
    EXPECT_EQ(Text(GWarning), GWarningText(session.RunFit().line.gValue));
    EXPECT_FALSE(Text(LD50).empty());
    EXPECT_FALSE(Button(TableOfResults)->isEnabled());
    EXPECT_TRUE(Button(MortalityDoseChart)->isEnabled());

    // The report can be saved; it says "Unavailable" where a limit would stand.
    TempFolder folder;
    ASSERT_TRUE(Button(SaveOutputFiles)->isEnabled());
    dialogs.ExpectInputBox(QString("Flat line"));
    dialogs.ExpectSaveFile(QString::fromStdString((folder.Path() / "flat.txt").string()));
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("File saved. Congratulation!"));
    const std::string report = ReadWholeFile(folder.Path() / "flat-0_output.txt");
    EXPECT_NE(report.find("of LD(50): Unavailable"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "flat-3_Normal density-LogDoseTested.txt"));

    // An edit takes the warning away with the results it belonged to.
    Type(Grid(DoseRowValue::DeadCount, 3), "26");
    EXPECT_FALSE(Box(GWarning)->isVisible());
    ExpectResultBoxesEmpty("after the g warning");

    // The next analysis, with limits, shows LD90 in the same red bold look.
    TypeRows(ExampleGridRows());
    Click(Button(UseTheseData));
    Click(Button(Run));
    ExpectExampleResults();
    EXPECT_TRUE(Box(LD90)->font().bold());
    EXPECT_EQ(Box(LD90)->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(MainWindowTest, ARunThatStopsSaysSoOnTheWindowAndKeepsTheData) {
    const struct {
        std::vector<GridRowTexts> rows;
        const char* message;
    } cases[] = {
        {{{"0", "50", "0"}, {"1", "50", "0"}, {"2", "50", "10"}, {"4", "50", "20"}},
         " Degree of freedom = 0, stop!"},
        {{{"0", "50", "0"}, {"50", "50", "49"}, {"1", "50", "17"}, {"2", "50", "49"}},
         " NO. OF ITERATION >10, STOP!"},
    };
    for (const auto& c : cases) {
        TypeRows(c.rows);
        Click(Button(UseTheseData));
        Click(Button(Run));
        EXPECT_EQ(Label(Instructions)->text(), c.message);
        ASSERT_TRUE(Label(Instructions)->isVisible());
        // Above the chart, where it can be read.
        QWidget* frame = Label(Instructions)->parentWidget();
        EXPECT_EQ(frame->childAt(Label(Instructions)->geometry().center()), Label(Instructions));
        EXPECT_FALSE(session.LastRun());
        EXPECT_EQ(Grid(DoseRowValue::SampleSize, 3).Text().toStdString(), c.rows[3].sampleSize);
        EXPECT_EQ(Grid(DoseRowValue::DeadCount, 1).Text().toStdString(), c.rows[1].deadCount);
        EXPECT_TRUE(Button(Run)->isEnabled());
        EXPECT_FALSE(Button(TableOfResults)->isEnabled());
        EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled());
        EXPECT_TRUE(form->isVisible());
    }

    // File data: Run writes the file's rows into the grid, which disables it.
    dialogs.ExpectOpenFile(Fixture("two-usable-rows.txt"));
    EnterDoseCount("12");
    ASSERT_TRUE(Button(Run)->isEnabled());
    Click(Button(Run));
    EXPECT_EQ(Label(Instructions)->text(), " Degree of freedom = 0, stop!");
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 3).Text(), "20");
    EXPECT_FALSE(Button(Run)->isEnabled());
    EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled());
}

TEST_F(MainWindowTest, AHandEditAfterAFileReturnsToTypedData) {
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "trial.txt";
    std::filesystem::copy_file(ExampleFile().toStdString(), data);
    dialogs.ExpectOpenFile(QString::fromStdString(data.string()));
    EnterDoseCount("12");
    EXPECT_EQ(Text(DoseCount), "6");
    EXPECT_TRUE(Box(DoseCount)->isEnabled());
    ASSERT_TRUE(Button(Run)->isEnabled());
    Click(Button(Run));
    ExpectExampleResults();

    // Enter without an edit shows the file's rows as Run wrote them.
    Enter(Box(DoseCount));
    ExpectRowsShown(5, "file rows");
    EXPECT_TRUE(session.FileDataLoaded());

    Type(Grid(DoseRowValue::DeadCount, 5), "45");
    EXPECT_FALSE(session.FileDataLoaded());
    EXPECT_TRUE(Label(Messages)->isVisible());
    EXPECT_NE(Label(Messages)->text().indexOf("trial.txt"), -1);
    ExpectResultBoxesEmpty("after the hand edit");

    Click(Button(UseTheseData));
    Click(Button(Run));
    EXPECT_EQ(session.RunFit().rows[4].row.deadCount, 45);  // the typed row, not the file's 44
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 5).Text(), "45");

    // Typed data are saved under a name the user gives.
    dialogs.ExpectInputBox(std::nullopt);
    dialogs.ExpectSaveFile(QString());
    Click(Button(SaveOutputFiles));
}

TEST_F(MainWindowTest, EveryControlIsNamedForAScreenReaderAndTabFollowsTheLayout) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPushButton*>(widget) ||
            qobject_cast<QTableView*>(widget)) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        }
    }
    EXPECT_EQ(Box(DoseCount)->accessibleName(), "Number of doses");
    EXPECT_EQ(Grid(DoseRowValue::Dose, 3).AccessibleName(), "Dose, row 3");
    // A box of the grid is read out by what it holds, too.
    EXPECT_EQ(Grid(DoseRowValue::Dose, 3).AccessibleDescription(), "5.1");
    EXPECT_EQ(Grid(DoseRowValue::SampleSize, 3).AccessibleName(), "Number tested, row 3");
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 3).AccessibleName(), "Number dead, row 3");
    EXPECT_EQ(Box(Intercept)->accessibleName(), "Intercept a");
    EXPECT_EQ(Box(LD50)->accessibleName(), "LD50");

    // Tab runs down the data frame row by row, then to the buttons and results.
    EnterDoseCount("6");
    const BoxCell expected[] = {Grid(DoseRowValue::DeadCount, 0), Grid(DoseRowValue::Dose, 1),
                                Grid(DoseRowValue::SampleSize, 1), Grid(DoseRowValue::DeadCount, 1)};
    for (const BoxCell& next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next.HasFocus()) << next.Name();
    }
    // Past the last shown row: the lethal doses, then the buttons that can be pressed.
    Grid(DoseRowValue::DeadCount, 5).Focus();
    for (MainControl next : {LD10, LD50, LD90, ReadDataFile, UseTheseData, ProbitMortalityChart}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ControlOf<QWidget>(next))
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // Shift+Tab comes back into the grid on its last shown box, and leaves it
    // before the first for the number of doses.
    Box(LD10)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Grid(DoseRowValue::DeadCount, 5).HasFocus());
    Grid(DoseRowValue::Dose, 0).Focus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Box(DoseCount));
}

TEST_F(MainWindowTest, NothingOverlapsAndEveryBoxCanBeRead) {
    // Visible controls of the data frame and of the frame below the chart do
    // not cover one another, and every text fits its box or label.
    const auto check = [&](const std::string& when) {
        for (MainControl frameRole : {DataFrame, ButtonFrame}) {
            auto* frame = ControlOf<QWidget>(frameRole);
            ASSERT_NE(frame, nullptr);
            ExpectNoOverlapAndReadable(frame, when);
        }
    };
    check("start-up");
    RunTheExample();
    check("after a Run of the example");
    TypeRows({{"0", "50", "0"}, {"1", "50", "20"}, {"2", "50", "21"}, {"4", "50", "25"}});
    Click(Button(UseTheseData));
    Click(Button(Run));
    check("after a Run with g above 1");
    EnterDoseCount("10");
    check("10 doses");
    dialogs.ExpectOpenFile(QString());
    EnterDoseCount("12");
    check("the data-file message");

    // A data file with a long name and description and too many rows: the
    // message about it still fits.
    TempFolder folder;
    std::string text =
        "\"Larvae of Culex quinquefasciatus, permethrin, WHO bottle assay, 24 h\"\n"
        "\"a\"\n\"b\"\n0,40,0\n";
    for (int row = 1; row <= 24; ++row)
        text += std::to_string(row) + ",40," + std::to_string(row) + "\n";
    const std::string path = folder.Write("Culex-quinquefasciatus-permethrin-bottle-assay.txt", text);
    dialogs.ExpectOpenFile(QString::fromStdString(path));
    EnterDoseCount("12");
    ASSERT_TRUE(Label(Messages)->text().endsWith(
        "\nNumber of treatments must <=20. Rows 22 to 25 of 25 were not read."))
        << Label(Messages)->text().toStdString();
    check("a long data file read");
}

TEST_F(MainWindowTest, TheNumberOfDosesLooksDisabledWhenItIs) {
    // Drawn enabled and disabled: the disabled box looks different, and is
    // still the yellow box of the number of doses.
    QLineEdit* box = Box(DoseCount);
    const QImage enabled = box->grab().toImage();
    box->setEnabled(false);
    const QImage disabled = box->grab().toImage();
    EXPECT_NE(enabled, disabled);
    // Taken 4 pixels from the right edge at half height, to the right of the short number. It is
    // the colour of the box itself, so a greyed text alone would not pass.
    const QColor background = disabled.pixelColor(disabled.width() - 4, disabled.height() / 2);
    EXPECT_NE(background, enabled.pixelColor(enabled.width() - 4, enabled.height() / 2));
    EXPECT_GT(background.red(), 200);
    EXPECT_GT(background.green(), 200);
    // Yellow means much red and green and clearly less blue: with green at 230, blue has to be
    // below 190. A plain grey, with its three parts equal, fails here.
    EXPECT_LT(background.blue(), background.green() - 40) << background.name().toStdString();
}

TEST_F(MainWindowTest, TheNamedFontsResolveToFacesOfTheSameMetrics) {
    // Times New Roman and Arial come as Liberation Serif and Liberation Sans.
    EXPECT_EQ(QFontInfo(Label(Messages)->font()).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(Box(DoseCount)->font()).family(), "Liberation Sans");
}

TEST_F(MainWindowTest, ASecondDataFileAfterARunStartsANewDatasetAsTheFirstDid) {
    TempFolder folder;
    const std::filesystem::path first = folder.Path() / "trial.txt";
    const std::filesystem::path second = folder.Path() / "strain.txt";
    std::filesystem::copy_file(ExampleFile().toStdString(), first);
    std::filesystem::copy_file(QString(PROBIT_EXAMPLES_DIR "/resistant.txt").toStdString(), second);

    // The second file as a program just started reads and analyses it.
    MainWindowSession fresh;
    ASSERT_TRUE(ReadDataFileFromMainWindow(fresh, second.string()).ok);
    ASSERT_EQ(RunFromMainWindow(fresh, "7", {}).step, MainRunStep::Completed);

    dialogs.ExpectOpenFile(QString::fromStdString(first.string()));
    Click(Button(ReadDataFile));
    Click(Button(Run));
    ExpectExampleResults();

    dialogs.ExpectOpenFile(QString::fromStdString(second.string()));
    Click(Button(ReadDataFile));
    ExpectResultBoxesEmpty("the second file read");
    EXPECT_FALSE(ControlOf<QWidget>(Chart)->isVisible());
    EXPECT_TRUE(Label(Messages)->text().startsWith("Read strain.txt"))
        << Label(Messages)->text().toStdString();
    EXPECT_EQ(Text(DoseCount), "7");
    EXPECT_FALSE(Button(SaveOutputFiles)->isEnabled());
    EXPECT_FALSE(Button(TableOfResults)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Button(Run));

    Enter(Button(Run));
    EXPECT_TRUE(SameSession(session, fresh));
    EXPECT_EQ(Text(LD50), ResultTextsOf(fresh.RunFit()).ld50);
    EXPECT_TRUE(ControlOf<QWidget>(Chart)->isVisible());

    // Its output goes beside the second file.
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    EXPECT_EQ(Text(OutputFile), (folder.Path() / "strain-0_output.txt").string());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "trial-0_output.txt"));
}

TEST_F(MainWindowTest, TheDesktopsKeysPressTheirButtonsOnlyWhenTheyCanBePressed) {
    // From wherever the focus is, as a user presses them.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    };
    // The commands carry the desktop's own keys for them, and each button is
    // enabled as its command is.
    const struct {
        const char* action;
        QKeySequence::StandardKey keys;
        MainControl button;
    } commands[] = {{"actOpen", QKeySequence::Open, ReadDataFile},
                    {"actSave", QKeySequence::Save, SaveOutputFiles},
                    {"actPrint", QKeySequence::Print, PrintWindow}};
    for (const auto& command : commands) {
        auto* action = form->findChild<QAction*>(command.action);
        ASSERT_NE(action, nullptr) << command.action;
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(command.keys)) << command.action;
        EXPECT_EQ(Button(command.button)->isEnabled(), action->isEnabled()) << command.action;
    }
    // Save before a Run: its button is disabled, so no dialog opens.
    ASSERT_FALSE(Button(SaveOutputFiles)->isEnabled());
    press(Qt::Key_S);
    EXPECT_TRUE(dialogs.shown().empty());

    // Open: the file dialog of "File", here cancelled.
    dialogs.ExpectOpenFile(QString());
    press(Qt::Key_O);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(Label(Messages)->text().toStdString(), FileButtonMessage());

    // Save after a Run: the description box, then the save dialog (cancelled).
    RunTheExample();
    Box(DoseCount)->setFocus();
    dialogs.ExpectInputBox(std::nullopt);
    dialogs.ExpectSaveFile(QString());
    press(Qt::Key_S);
    EXPECT_TRUE(dialogs.AllAnswered());

    // Print: where no printer is installed it offers a PDF instead (declined here).
    if (QPrinterInfo::defaultPrinter().isNull()) {
        dialogs.ExpectQuestion(false);
        press(Qt::Key_P);
        EXPECT_TRUE(dialogs.shown().back().text.startsWith("No printer is installed."));
    }

    // Quit: the closing notice in place of the main window.
    press(Qt::Key_Q);
    ASSERT_NE(navigator.Loaded(WindowKey::ClosingNotice), nullptr);
    EXPECT_TRUE(navigator.Loaded(WindowKey::ClosingNotice)->isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, AFileReadThroughTheNumberOfDosesIsKeptByTheNextEnter) {
    const QString strain = QString(PROBIT_EXAMPLES_DIR) + "/resistant.txt";
    MainWindowSession fresh;
    ASSERT_TRUE(ReadDataFileFromMainWindow(fresh, strain.toStdString()).ok);
    ASSERT_EQ(RunFromMainWindow(fresh, "7", {}).step, MainRunStep::Completed);

    // The example's 6 rows typed first; then 11 and a file of 7 rows.
    EnterDoseCount("6");
    dialogs.ExpectOpenFile(strain);
    EnterDoseCount("11");
    EXPECT_EQ(Text(DoseCount), "7");
    EXPECT_EQ(QApplication::focusWidget(), Button(Run));
    // The prompt names the file instead of asking for a number, and does not blink.
    EXPECT_EQ(Label(DoseCountPrompt)->text(),
              "The data of resistant.txt (7 rows) are loaded: Run analyses them.");
    EXPECT_TRUE(Label(DoseCountPrompt)->isVisible());
    const QString fileMessage = Label(Messages)->text();
    EXPECT_TRUE(fileMessage.startsWith("Read resistant.txt")) << fileMessage.toStdString();

    // Enter in the box, as the steps invite: the grid shows the file's rows,
    // the message about the file stays, and Run analyses that file.
    Enter(Box(DoseCount));
    ExpectRowsShown(6, "the file's rows");
    EXPECT_EQ(Grid(DoseRowValue::Dose, 1).Text(), "10");
    EXPECT_EQ(Grid(DoseRowValue::DeadCount, 6).Text(), "48");
    EXPECT_TRUE(session.FileDataLoaded());
    EXPECT_EQ(Label(Messages)->text(), fileMessage);
    EXPECT_TRUE(Label(Messages)->isVisible());
    Enter(QApplication::focusWidget());
    ASSERT_EQ(QApplication::focusWidget(), Button(Run));
    Enter(Button(Run));
    EXPECT_TRUE(SameSession(session, fresh));

    // A file of more than 10 rows: Enter offers another file; cancelled, the rows stay.
    dialogs.ExpectOpenFile(QString(PROBIT_EXAMPLES_DIR) + "/twenty-doses.txt");
    EnterDoseCount("12");
    EXPECT_EQ(Text(DoseCount), "21");
    EXPECT_EQ(QApplication::focusWidget(), Button(Run));
    const MainWindowSession twenty = session;
    const QString twentyMessage = Label(Messages)->text();
    dialogs.ExpectOpenFile(QString());
    Enter(Box(DoseCount));
    EXPECT_TRUE(SameSession(session, twenty));
    EXPECT_EQ(Label(Messages)->text(), twentyMessage);

    // A hand edit of the number of doses ends the file's rows: the prompt asks again.
    Type(Box(DoseCount), "6");
    EXPECT_FALSE(session.FileDataLoaded());
    EXPECT_TRUE(Label(DoseCountPrompt)->text().startsWith("Enter number of doses"));
}

TEST_F(MainWindowTest, WhenTheResultsAreClearedNoChartIsShown) {
    TempFolder folder;
    // Copied into a folder of the test's own, so that the file is read from there like a user's.
    const std::string trial = folder.Write("trial.txt", ReadWholeFile(ExampleFile().toStdString()));
    QWidget* chart = ControlOf<QWidget>(Chart);
    // Each entry pairs a description for the failures with the action that must clear the results.
    // The actions that read a file also queue their dialogs.
    const struct {
        const char* what;
        std::function<void()> clear;
    } ways[] = {
        {"an edit of a grid box", [&] { Type(Grid(DoseRowValue::DeadCount, 2), "17"); }},
        {"an edit of the number of doses", [&] { Type(Box(DoseCount), "7"); }},
        {"a refused data file",
         [&] {
             dialogs.ExpectOpenFile(Fixture("more-dead.txt"));
             dialogs.ExpectMessageBox();
             EnterDoseCount("12");
         }},
        {"a newly read data file",
         [&] {
             dialogs.ExpectOpenFile(QString::fromStdString(trial));
             EnterDoseCount("12");
         }},
    };
    for (const auto& way : ways) {
        // Every way starts from a completed Run with the example typed in anew, whatever the way
        // before left behind.
        TypeRows(ExampleGridRows());
        Click(Button(UseTheseData));
        Click(Button(Run));
        // Asserted because the check that the chart has gone means nothing unless it was there.
        ASSERT_TRUE(chart->isVisible()) << way.what;
        way.clear();
        ExpectResultBoxesEmpty(way.what);
        EXPECT_FALSE(chart->isVisible()) << way.what;
        // The instructions take the place of the chart, and must do so with their usual text and
        // not with the message of an earlier Run.
        EXPECT_EQ(Label(Instructions)->text().toStdString(), InstructionText()) << way.what;
    }

    // A Run that stops draws no chart either: its message takes the chart area.
    TypeRows({{"0", "50", "0"}, {"1", "50", "0"}, {"2", "50", "10"}, {"4", "50", "20"}});
    // A chart is chosen before the Run, to show that such a choice does not bring a chart up when
    // the analysis stops. The zero deaths at dose 1 leave two usable rows, hence the message.
    Click(Button(ProbitMortalityChart));
    Click(Button(UseTheseData));
    Click(Button(Run));
    EXPECT_EQ(Label(Instructions)->text(), " Degree of freedom = 0, stop!");
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(MainWindowTest, EnterInTheGridSaysWhichBoxIsEmpty) {
    EnterDoseCount("6");
    Type(Grid(DoseRowValue::SampleSize, 4), "");
    dialogs.ExpectMessageBox();
    Enter(Grid(DoseRowValue::DeadCount, 1));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Row 4: n is empty.");
    EXPECT_EQ(dialogs.shown()[0].title, "Data error");
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Warning);
    // The box to fill has the focus; Run waits for it.
    EXPECT_TRUE(Grid(DoseRowValue::SampleSize, 4).HasFocus());
    EXPECT_FALSE(Button(Run)->isEnabled());

    Type(Grid(DoseRowValue::SampleSize, 4), "46");
    Enter(Grid(DoseRowValue::SampleSize, 4));
    EXPECT_TRUE(Button(Run)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Button(Run));
}

// The window is made from its table of controls: each role's control carries
// the table's object name, caption and accessible texts, and no two share a name.
TEST_F(MainWindowTest, EveryControlIsMadeAsItsRoleSays) {
    std::set<std::string> names;
    for (const MainControlName& entry : kMainControls) {
        SCOPED_TRACE(entry.objectName);
        EXPECT_TRUE(names.insert(entry.objectName).second) << "a second control of this name";
        auto* control = form->findChild<QObject*>(entry.objectName);
        ASSERT_NE(control, nullptr);
        const QString caption = QString::fromUtf8(entry.caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), caption);
        }
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            EXPECT_EQ(frame->title(), caption);
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && *entry.caption) {
            EXPECT_EQ(label->text(), caption);  // as made: a label the program fills has none
        }
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            if (*entry.accessibleName) {
                EXPECT_EQ(AccessibleText(widget), entry.accessibleName);
            }
            EXPECT_EQ(widget->accessibleDescription(), entry.accessibleDescription);
        }
    }
}

TEST_F(MainWindowTest, LabelsThatShowResultsOrMessagesAreReadOutByWhatTheyShow) {
    // Each is named by its text for a screen reader; what it is goes into its description.
    const struct {
        MainControl label;
        const char* purpose;
    } labels[] = {{Messages, "Quotation and messages"},
                  {GridQuotation, "Quotation"},
                  {GreetingLabel, "Greeting"},
                  {DateAndTime, "Date and time"}};
    for (const auto& c : labels) {
        const char* name = Control(c.label).objectName;
        QLabel* label = Label(c.label);
        // Asserted first, because two empty texts would compare as equal and hide a label that
        // says nothing.
        ASSERT_FALSE(label->text().isEmpty()) << name;
        EXPECT_EQ(AccessibleText(label), label->text()) << name;
        EXPECT_EQ(AccessibleText(label, QAccessible::Description), c.purpose) << name;
    }

    // Messages about the data are read out as they change.
    EnterDoseCount("3");
    EXPECT_EQ(AccessibleText(Label(Messages)), "It must be >3!  Reenter!");
    dialogs.ExpectOpenFile(QString());
    EnterDoseCount("12");
    // The dialog was cancelled, so twelve doses are asked for without a file. Run then explains
    // which rows the number selects: 12 - 1 = 11, hence rows 0 to 11.
    Click(Button(UseTheseData));
    Click(Button(Run));
    const QString rowsPastTheGrid = AccessibleText(Label(Messages));
    EXPECT_TRUE(rowsPastTheGrid.startsWith("The number of doses (12) selects rows 0 to 11"))
        << rowsPastTheGrid.toStdString();
    dialogs.ExpectOpenFile(ExampleFile());
    Click(Button(ReadDataFile));
    EXPECT_EQ(AccessibleText(Label(DoseCountPrompt)),
              "The data of example.txt (6 rows) are loaded: Run analyses them.");
}

TEST_F(MainWindowTest, TheDescriptionBoxOpensWithTheCursorAfterItsText) {
    // The desktop's own input box, answered by keys as a user does.
    QtDialogs desktop;
    bool checked = false;
    // InputBox does not return until the box is closed. The timer is set before it and fires
    // within the box's own event loop, where the box is the active modal widget.
    QTimer::singleShot(0, form, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        // These keys are typed at the cursor. Had the default text been selected, they would have
        // replaced it, and the answer below would lack "Toxicity test of".
        QTest::keyClicks(edit, "mosquito larvae");
        checked = true;
        box->accept();
    });
    const std::optional<QString> text =
        desktop.InputBox(form, "Enter the description", "Description line", "Toxicity test of ");
    // Shows that the timer's code really ran to its end, since its checks would otherwise be
    // skipped unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_EQ(text, QString("Toxicity test of mosquito larvae"));
}

TEST_F(MainWindowTest, AFolderThatCannotBeWrittenOffersAnotherForTheOutput) {
    TempFolder folder;
    const std::filesystem::path examples = folder.Path() / "examples";
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directories(examples);
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(ExampleFile().toStdString(), examples / "example.txt");
    dialogs.ExpectOpenFile(QString::fromStdString((examples / "example.txt").string()));
    Click(Button(ReadDataFile));
    Click(Button(Run));
    ASSERT_TRUE(session.LastRun());
    // The data file's folder can no longer be written into: made read-only
    // where that binds the user, else taken away.
    if (geteuid() != 0) {
        std::filesystem::permissions(
            examples, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
        std::filesystem::remove_all(examples);
    }

    // A warning, then the save dialog in another folder under the usual name.
    const std::size_t before = dialogs.shown().size();
    dialogs.ExpectMessageBox();
    dialogs.ExpectSaveFile(QString::fromStdString((elsewhere / "example.txt").string()));
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));
    ASSERT_EQ(dialogs.shown().size(), before + 3);
    const auto& warning = dialogs.shown()[before];
    EXPECT_EQ(warning.icon, MessageIcon::Warning);
    EXPECT_NE(warning.text.indexOf("example-0_output.txt"), -1) << warning.text.toStdString();
    EXPECT_TRUE(warning.text.endsWith("Choose another folder for the output files."));
    EXPECT_TRUE(dialogs.shown()[before + 1].defaultText.endsWith("/example.txt"))
        << dialogs.shown()[before + 1].defaultText.toStdString();
    EXPECT_EQ(dialogs.shown()[before + 2].title, "Task completed");
    const std::filesystem::path report = elsewhere / "example-0_output.txt";
    EXPECT_EQ(Text(OutputFile), report.string());
    // The data file's own description heads the report; no data file is written for file data.
    EXPECT_EQ(ReadWholeFile(report).rfind("Project : Toxicity test of the built-in example", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "example-data.txt"));

    // Cancelled, the save ends there, saying nothing more.
    dialogs.ExpectMessageBox();
    dialogs.ExpectSaveFile(QString());
    Click(Button(SaveOutputFiles));
    EXPECT_EQ(dialogs.shown().size(), before + 5);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    if (std::filesystem::exists(examples))
        std::filesystem::permissions(examples, std::filesystem::perms::owner_all);
}

TEST(MainWindowUnload, ClosingTheMainWindowEndsTheProgram) {
    MainWindowSession session;
    ScriptedDialogs dialogs;
    RandomNumbers random;
    BackgroundWindow background;
    background.ShowBehind();
    EXPECT_FALSE(background.isEnabled());
    EXPECT_TRUE(background.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(background.isFullScreen());
    EXPECT_TRUE(background.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(background.palette().color(QPalette::Window), QColor(0, 0, 128));

    Navigator navigator(&background);
    ProgramWindows program{
        .session = session, .dialogs = dialogs, .navigator = navigator, .random = random};
    RegisterProgramWindows(program);
    QWidget& form = *navigator.Show(WindowKey::MainWindow);
    // Only the main window's own closing may end the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });  // never reached when it works
    EXPECT_EQ(QApplication::exec(), 0);
}

// The main window's frames draw themselves without the style's picture of a
// frame; they look exactly as the style's own group boxes do.
TEST(GroupFrame, LooksAsTheStylesGroupBox) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    const struct {
        const char* title;
        QSize size;
    } cases[] = {{" Data ", QSize(424, 692)},
                 {"", QSize(721, 505)},
                 {"", QSize(40, 30)},
                 {"A longer title", QSize(200, 60)}};
    for (const auto& frame : cases) {
        QWidget styles;
        QWidget ours;
        for (QWidget* window : {&styles, &ours}) {
            window->setStyle(fusion.get());
            window->setFont(QFont("Arial", 9));
            window->resize(frame.size + QSize(20, 20));
        }
        auto* groupBox = new QGroupBox(frame.title, &styles);
        auto* groupFrame = new GroupFrame(frame.title, &ours);
        for (QGroupBox* box : {groupBox, static_cast<QGroupBox*>(groupFrame)}) {
            box->setStyle(fusion.get());
            box->setGeometry(QRect(QPoint(10, 10), frame.size));
        }
        EXPECT_EQ(groupFrame->grab().toImage(), groupBox->grab().toImage())
            << "\"" << frame.title << "\" " << frame.size.width() << "x" << frame.size.height();
    }
}

// Notes, at a window's first paint, whether the background was hidden then.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(const QWidget& background) : background_(background) {}
    // Notes one value at the first paint and ignores later ones, since the optional is then
    // filled. It returns false, so the watched window still receives the event and draws itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !backgroundHiddenAtFirstPaint)
            backgroundHiddenAtFirstPaint = !background_.isVisible();
        return false;
    }
    // Empty until a paint has been seen, which keeps "never painted" apart from "painted while the
    // background was visible".
    std::optional<bool> backgroundHiddenAtFirstPaint;

private:
    // A reference and not a copy, so the background must live as long as the watch.
    const QWidget& background_;
};

TEST(MainWindowUnload, TheBackgroundAppearsOnceTheMainWindowIsDrawn) {
    MainWindowSession session;
    ScriptedDialogs dialogs;
    RandomNumbers random;
    BackgroundWindow background;
    Navigator navigator(&background);
    ProgramWindows program{
        .session = session, .dialogs = dialogs, .navigator = navigator, .random = random};
    RegisterProgramWindows(program);
    QWidget* form = navigator.Window(WindowKey::MainWindow);
    FirstPaintWatch watch(background);
    form->installEventFilter(&watch);
    background.ShowBehindOnceDrawn(form);
    EXPECT_FALSE(background.isVisible());

    navigator.Show(WindowKey::MainWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return background.isVisible(); }, 5000));
    EXPECT_EQ(watch.backgroundHiddenAtFirstPaint, std::optional(true));
    EXPECT_EQ(background.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(form->isActiveWindow() || QTest::qWaitForWindowActive(form));
}

TEST(MainWindowUnload, TheBackgroundStaysHiddenWhenTheMainWindowClosesAtOnce) {
    BackgroundWindow background;
    QWidget front;
    background.ShowBehindOnceDrawn(&front);
    // Closed just after its first paint, before the background's turn.
    struct CloseAfterFirstPaint : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QMetaObject::invokeMethod(qobject_cast<QWidget*>(watched), &QWidget::hide,
                                          Qt::QueuedConnection);
            }
            return false;
        }
    } closer;
    front.installEventFilter(&closer);
    front.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !front.isVisible(); }, 5000));
    QTest::qWait(50);
    EXPECT_FALSE(background.isVisible());
}

}  // namespace
