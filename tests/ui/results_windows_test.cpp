#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "core/number_text.h"
#include "presentation/results_table.h"
#include "tests/test_support.h"
#include "tests/ui/accessibility_checks.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/main_window_driver.h"
#include "transform/probit_table.h"
#include "ui/results_table_controls.h"

namespace fs = std::filesystem;

namespace {

QString Fixture(const char* name) {
    return QString(PROBIT_TEST_DATA_DIR) + "/" + name;
}
QString Path(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Seven used doses, then four of them (g well below 1 for both).
const std::vector<GridRowTexts> kSevenDoses = {{"0", "50", "0"},   {"1", "50", "2"},  {"2", "50", "6"},
                                               {"4", "50", "12"},  {"8", "50", "22"}, {"16", "50", "33"},
                                               {"32", "50", "42"}, {"64", "50", "47"}};
// The row with dose 0 is the control and does not count as a used dose, so these five rows give
// four used doses. The counts equal those of the same doses above, so a changed result comes from
// the doses left out.
const std::vector<GridRowTexts> kFourDoses = {
    {"0", "50", "0"}, {"2", "50", "6"}, {"4", "50", "12"}, {"8", "50", "22"}, {"16", "50", "33"}};

// The results table, the expected-dose grid and the converters, reached from
// the main window as a user reaches them.
class ResultsWindowsTest : public MainWindowDriver {
protected:
    template <class W = QWidget>
    W* Find(QWidget* window, const QString& name) const {
        auto* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QWidget* Table() const { return navigator.Loaded(WindowKey::ResultsTable); }
    // The table's boxes and buttons by their role (ui/results_table_controls.h).
    using enum TableColumn;
    BoxTableView* Rows() const {
        return Find<BoxTableView>(Table(), Control(TableControl::Rows).objectName);
    }
    BoxCell Cell(TableColumn column, int row) const {
        return BoxCell(Rows(), row, static_cast<int>(column));
    }
    QString CellText(TableColumn column, int row) const { return Cell(column, row).Text(); }
    QPushButton* TableButton(TableControl button) const {
        return Find<QPushButton>(Table(), Control(button).objectName);
    }
    QLabel* TableLabel(TableControl label) const {
        return Find<QLabel>(Table(), Control(label).objectName);
    }
    QPushButton* ButtonOf(WindowKey window, const char* name) const {
        return Find<QPushButton>(navigator.Loaded(window), name);
    }

    // "Table" on the main window; the table window comes up active.
    QWidget* PressTable() {
        // Checked first so that a run that left the button disabled is reported as such, and not
        // just as a table that failed to appear.
        EXPECT_TRUE(Button(TableOfResults)->isEnabled());
        Click(Button(TableOfResults));
        QWidget* table = Table();
        EXPECT_NE(table, nullptr);
        if (table) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(table));
        }
        // May be null, since the checks above do not end the test; callers that need the window
        // assert on it.
        return table;
    }

    // Leaves `from` by one of its buttons for the window `to`, which comes up active.
    QWidget* GoBy(WindowKey from, const char* button, WindowKey to) {
        // `from` must already be loaded, because its button is looked up there.
        Click(ButtonOf(from, button));
        QWidget* target = navigator.Loaded(to);
        EXPECT_NE(target, nullptr) << to;
        if (!target) return nullptr;
        // A target opened earlier is loaded even if the button did nothing, so it is this wait for
        // the focus that shows the button worked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(target)) << to;
        // Reads `from` after the move, so this helper suits buttons that hide their window. A
        // close box that unloads the window would leave nothing to ask here.
        EXPECT_FALSE(navigator.Loaded(from)->isVisible()) << from;
        return target;
    }
    // Leaves the results table by one of its buttons.
    QWidget* GoBy(TableControl button, WindowKey to) {
        return GoBy(WindowKey::ResultsTable, Control(button).objectName, to);
    }

    // The order is that of a user: the typed rows are accepted with UseTheseData before Run
    // analyses them.
    void RunRows(const std::vector<GridRowTexts>& rows) {
        TypeRows(rows);
        Click(Button(UseTheseData));
        Click(Button(Run));
    }

    // Rows 1..lastUsed are filled, the other rows up to 10 empty.
    void ExpectRowsFilledUpTo(int lastUsed, const std::string& when) {
        for (int row = 1; row <= kResultsTableFixedRows; ++row) {
            for (const TableColumnName& column : kTableColumns) {
                const std::string name = Cell(column.column, row).Name();
                EXPECT_EQ(CellText(column.column, row).isEmpty(), row > lastUsed)
                    << when << ": " << name;
                EXPECT_TRUE(Cell(column.column, row).IsVisible()) << when << ": " << name;
            }
        }
    }

    // Looked up on each call, since the grid's close box unloads the window and a kept pointer
    // would then dangle.
    QTableWidget* Grid1() const {
        return Find<QTableWidget>(navigator.Loaded(WindowKey::ExpectedDoses), "Grid1");
    }
    QString GridText(int row, int column) const {
        QTableWidgetItem* item = Grid1()->item(row, column);
        return item ? item->text() : QString("(no cell)");
    }
    // The dose after "LD(50): " in the table window's summary.
    QString SummaryLD50() const {
        // The LD50 is on the seventh of twelve lines, index 6. The 8 characters of "LD(50): " are
        // cut off by length and the padding is trimmed, so the rest can be compared directly with
        // a grid cell. If the summary were too short, value() would give an empty string rather
        // than fail.
        const QStringList lines = TableLabel(TableControl::Summary)->text().split('\n');
        EXPECT_EQ(lines.size(), 12);
        return lines.value(6).mid(QString("LD(50): ").size()).trimmed();
    }
};

TEST_F(ResultsWindowsTest, TableShowsTheExampleRunWithTheControlRow) {
    RunTheExample();
    QWidget* table = PressTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(table->windowTitle(), "Table of Result");
    EXPECT_EQ(QApplication::focusWidget(), TableButton(TableControl::BackToMainWindow));

    EXPECT_EQ(TableLabel(TableControl::Summary)->text().toStdString(),
              ResultsSummaryText(ResultsSummaryOf(session.RunFit())));
    ExpectRowsFilledUpTo(5, "the example");
    EXPECT_EQ(CellText(Dose, 1), "2.6");
    EXPECT_EQ(CellText(Mortality, 1), "12");     // 6 of 50
    EXPECT_EQ(CellText(Mortality, 2), "33.33");  // 16 of 48
    EXPECT_EQ(CellText(Dose, 5), "10.2");
    EXPECT_EQ(CellText(Dose, 0), "0");
    EXPECT_EQ(CellText(SampleSize, 0), "49");
    EXPECT_EQ(CellText(DeadCount, 0), "0");
    EXPECT_EQ(CellText(Mortality, 0), "0");
    EXPECT_EQ(CellText(CorrectedMortality, 0), "0");
    for (TableColumn empty : {LogDose, Probit, ExpectedProbit, ProbitLower, ProbitUpper})
        EXPECT_EQ(CellText(empty, 0), "") << Cell(empty, 0).Name();
    for (TableColumn disabled : {Probit, ProbitLower, ProbitUpper})
        EXPECT_FALSE(Cell(disabled, 0).IsEnabled()) << Cell(disabled, 0).Name();
    // The rows' headings: the control, then the used doses by number.
    EXPECT_EQ(Rows()->model()->headerData(0, Qt::Vertical).toString(), "C");
    EXPECT_EQ(Rows()->model()->headerData(10, Qt::Vertical).toString(), "10");
    EXPECT_EQ(TableLabel(TableControl::LimitsHeading)->text(), "95% fiducial limits of probit");

    const struct {
        TableControl button;
        const char* caption;
        const char* tooltip;
    } buttons[] = {
        {TableControl::Save, "Save",
         "Save results to output file (text file) for graphing using Excel or Sigmaplot."},
        {TableControl::BackToMainWindow, "Mainform", "Go back to mainform"},
        {TableControl::ExpectedValues, "Expected values", ""},
        {TableControl::PrintWindow, "Print", "Print this form"},
        {TableControl::Transformation, "Transformation", ""},
        {TableControl::Quit, "Quit", "Quit this program"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(TableButton(b.button)->text(), b.caption);
        EXPECT_EQ(TableButton(b.button)->toolTip(), b.tooltip) << b.caption;
    }

    // Back to the main window and "Table" again: the same window, the same rows.
    GoBy(TableControl::BackToMainWindow, WindowKey::MainWindow);
    EXPECT_EQ(PressTable(), table);
    ExpectRowsFilledUpTo(5, "the example again");
}

// The window is made from its tables of controls and columns.
TEST_F(ResultsWindowsTest, EveryControlOfTheTableIsMadeAsItsRoleSays) {
    RunTheExample();
    QWidget* table = PressTable();
    ASSERT_NE(table, nullptr);
    for (const TableControlName& entry : kTableControls) {
        SCOPED_TRACE(entry.objectName);
        auto* control = Find<QWidget>(table, entry.objectName);
        ASSERT_NE(control, nullptr);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), entry.caption);
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && *entry.caption) {
            EXPECT_EQ(label->text(), entry.caption);
        }
        if (*entry.accessibleName) {
            EXPECT_EQ(AccessibleText(control), entry.accessibleName);
        }
        EXPECT_EQ(control->accessibleDescription(), entry.accessibleDescription);
    }
    for (const TableColumnName& column : kTableColumns) {
        EXPECT_EQ(Find<QLabel>(table, column.headingName)->text(), column.heading);
        EXPECT_TRUE(Cell(column.column, 3).AccessibleName().startsWith(column.spokenName))
            << column.spokenName;
    }
}

// The same table window serves both runs, so rows 5 to 7 still hold the first run's texts unless
// they are emptied.
TEST_F(ResultsWindowsTest, ARunWithFewerDosesEmptiesTheRowsItNoLongerUses) {
    RunRows(kSevenDoses);
    PressTable();
    ExpectRowsFilledUpTo(7, "seven used doses");
    EXPECT_EQ(CellText(Dose, 7), "64");
    auto* summary = TableLabel(TableControl::Summary);
    const QString firstSummary = AccessibleText(summary);

    GoBy(TableControl::BackToMainWindow, WindowKey::MainWindow);
    RunRows(kFourDoses);
    PressTable();
    ExpectRowsFilledUpTo(4, "then four");
    EXPECT_EQ(CellText(Dose, 4), "16");
    EXPECT_EQ(CellText(DeadCount, 4), "33");
    // A screen reader reads the summary of the analysis shown, not of the one before.
    EXPECT_EQ(AccessibleText(summary), summary->text());
    // The check before this one would also pass if both texts were left over from the first run;
    // this one shows that they changed.
    EXPECT_NE(AccessibleText(summary), firstSummary);
}

TEST_F(ResultsWindowsTest, EveryUsedDoseOfALargeDataFileIsShown) {
    dialogs.ExpectOpenFile(Fixture("sixteen-doses.txt"));
    Click(Button(ReadDataFile));
    Click(Button(Run));
    ASSERT_EQ(static_cast<int>(session.RunFit().rows.size()), 16);
    QWidget* table = PressTable();
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < kResultsTableRows; ++row) {
        for (const TableColumnName& name : kTableColumns) {
            const TableColumn column = name.column;
            const std::string box = Cell(column, row).Name();
            if (row > 16) {
                EXPECT_FALSE(Cell(column, row).IsVisible()) << box;
            } else {
                EXPECT_TRUE(Cell(column, row).IsVisible()) << box;
                if (row > 0) {
                    EXPECT_FALSE(CellText(column, row).isEmpty()) << box;
                }
            }
        }
    }
    EXPECT_EQ(CellText(Dose, 16), "49.4");
    EXPECT_EQ(CellText(DeadCount, 16), "48");
    // The rows past the tenth are reached by scrolling, starting from the top.
    BoxTableView* area = Rows();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    area->scrollTo(Cell(ProbitUpper, 16).Index());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), TableButton(TableControl::BackToMainWindow));
}

// The files of one save. Both windows' saves carry the program's clock, which
// stands still here, so the files of two saves can be compared whole.
std::vector<std::string> SavedFiles(const fs::path& stem) {
    std::vector<std::string> files;
    for (const char* suffix : {"-0_output.txt", "-1_fig.txt", "-data.txt",
                               "-2_Normal density-Probit.txt", "-3_Normal density-LogDoseTested.txt"}) {
        files.push_back(ReadWholeFile(stem.string() + suffix));
        EXPECT_FALSE(files.back().empty()) << suffix;
    }
    return files;
}

// Saves the same analysis from the main window and from the table and compares the files whole.
TEST_F(ResultsWindowsTest, SaveFromTheTableWritesWhatSaveOutputWrites) {
    TempFolder folder;
    // Separate folders let both saves use the same file name without one overwriting the other.
    fs::create_directories(folder.Path() / "main");
    fs::create_directories(folder.Path() / "table");
    RunTheExample();

    dialogs.ExpectInputBox(QString("Toxicity test of the example"));
    dialogs.ExpectSaveFile(Path(folder.Path() / "main" / "test1.txt"));
    dialogs.ExpectMessageBox();
    Click(Button(SaveOutputFiles));

    PressTable();
    // The description must be the one given to the first save, or the files could differ for that
    // reason alone.
    dialogs.ExpectInputBox(QString("Toxicity test of the example"));
    dialogs.ExpectSaveFile(Path(folder.Path() / "table" / "test1.txt"));
    dialogs.ExpectMessageBox();
    Click(TableButton(TableControl::Save));
    // Two saves with three dialogs each. The second save's are 3, 4 and 5: description, file name,
    // message. The assertion also keeps the indexes below in range.
    ASSERT_EQ(dialogs.shown().size(), 6u);
    EXPECT_EQ(dialogs.shown()[3].title, "Description line");
    EXPECT_EQ(dialogs.shown()[5].title, "Task completed");
    EXPECT_TRUE(dialogs.shown()[5].text.startsWith("File saved. Congratulation!"));

    EXPECT_EQ(SavedFiles(folder.Path() / "table" / "test1"),
              SavedFiles(folder.Path() / "main" / "test1"));

    // A cancelled save dialog writes nothing and says nothing.
    dialogs.ExpectInputBox(QString("Toxicity test of "));
    dialogs.ExpectSaveFile(QString());
    Click(TableButton(TableControl::Save));
    EXPECT_TRUE(dialogs.AllAnswered());
    // The description and file dialogs bring 6 to 8; a message box would have made it 9.
    EXPECT_EQ(dialogs.shown().size(), 8u);
}

// Follows the grid through two runs, since a grid filled only when it is made would go on showing
// the first one.
TEST_F(ResultsWindowsTest, TheGridShowsTheLastRunEveryTimeItIsShown) {
    RunTheExample();
    PressTable();
    QWidget* grid = GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Expected dose at different mortality");
    // The headings are ordinary cells in row 0, so 16 rows hold 15 mortalities.
    ASSERT_EQ(Grid1()->rowCount(), 16);
    ASSERT_EQ(Grid1()->columnCount(), 5);
    const char* const headings[] = {"Mortality", "log(Dose)", "Dose", "Dose Lower limit (95%)",
                                    "Dose Upper limit (95%)"};
    const int widths[] = {2000, 2800, 2800, 3400, 3400};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(GridText(0, column), headings[column]);
        // Whole-number division: 2000 gives 133, 2800 gives 186 and 3400 gives 226.
        EXPECT_EQ(Grid1()->columnWidth(column), widths[column] / 15);
        EXPECT_EQ(Grid1()->item(9, column)->textAlignment(), int(Qt::AlignCenter));
    }
    EXPECT_EQ(GridText(1, 0), "1");
    EXPECT_EQ(GridText(9, 0), "50");
    EXPECT_EQ(GridText(15, 0), "99");
    // Row 9 is mortality 50 and column 2 the dose, so this cell is the LD50 and must match the
    // summary digit for digit.
    EXPECT_EQ(GridText(9, 2), SummaryLD50());
    EXPECT_EQ(GridText(9, 2), kExampleResults.ld50);
    const QString exampleLD50 = GridText(9, 2);

    // "Previous page" shows the table as it was; then a new Run of other data.
    GoBy(WindowKey::ExpectedDoses, "Command1", WindowKey::ResultsTable);
    EXPECT_EQ(CellText(Dose, 5), "10.2");
    GoBy(TableControl::BackToMainWindow, WindowKey::MainWindow);
    RunRows(kFourDoses);
    PressTable();
    GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    // Being different from the first run rules out an old grid; matching the summary, checked
    // next, rules out a wrong one.
    EXPECT_NE(GridText(9, 2), exampleLD50);
    EXPECT_EQ(GridText(9, 2), SummaryLD50());
    EXPECT_TRUE(GridText(9, 2).startsWith("9.588436833")) << GridText(9, 2).toStdString();

    // "Backt to Mainform" only hides the grid; its close box unloads it.
    GoBy(WindowKey::ExpectedDoses, "cmdMainform", WindowKey::MainWindow);
    EXPECT_NE(navigator.Loaded(WindowKey::ExpectedDoses), nullptr);
    Click(Button(TableOfResults));
    GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    // Closed directly and not through GoBy, which would look for the grid after it had been
    // unloaded.
    navigator.Loaded(WindowKey::ExpectedDoses)->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(navigator.Loaded(WindowKey::ExpectedDoses), nullptr);
    EXPECT_FALSE(programEnded);
}

// Quit leads to the closing notice, while the grid's "cmdEnd" and the table's close box end the
// program at once. The fixture only records the ending, so one test can try them in turn.
TEST_F(ResultsWindowsTest, TheWaysOutOfTheTableAndTheGrid) {
    RunTheExample();
    PressTable();
    GoBy(TableControl::Quit, WindowKey::ClosingNotice);
    EXPECT_FALSE(programEnded);

    // The closing notice's close box leads to the main window.
    navigator.Loaded(WindowKey::ClosingNotice)->close();
    EXPECT_TRUE(form->isVisible());
    Click(Button(TableOfResults));
    GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    Click(ButtonOf(WindowKey::ExpectedDoses, "cmdEnd"));
    EXPECT_TRUE(programEnded);

    // Reset so that the last check speaks for the close box and not for the button before it.
    programEnded = false;
    // The table was hidden on the way to the grid and must be on screen again before its close box
    // is tried.
    navigator.Show(WindowKey::ResultsTable);
    Table()->close();
    EXPECT_TRUE(programEnded);
}

TEST_F(ResultsWindowsTest, PrintingOffersAPdfWhereNoPrinterIsInstalled) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
    RunTheExample();
    PressTable();
    // Declining the offer ends the matter: no file dialog is queued, and the count below allows
    // one question for each window.
    dialogs.ExpectQuestion(false);
    Click(TableButton(TableControl::PrintWindow));
    GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    dialogs.ExpectQuestion(false);
    Click(ButtonOf(WindowKey::ExpectedDoses, "cmdPrint"));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("No printer is installed."));
}

TEST_F(ResultsWindowsTest, NothingOverlapsAndEveryControlIsNamed) {
    dialogs.ExpectOpenFile(Fixture("sixteen-doses.txt"));
    Click(Button(ReadDataFile));
    Click(Button(Run));
    PressTable();
    GoBy(TableControl::ExpectedValues, WindowKey::ExpectedDoses);
    GoBy(WindowKey::ExpectedDoses, "cmdMainform", WindowKey::MainWindow);
    Click(Button(TableOfResults));
    GoBy(TableControl::Transformation, WindowKey::Converters);
    for (WindowKey key : {WindowKey::ResultsTable, WindowKey::ExpectedDoses, WindowKey::Converters}) {
        const char* name = ObjectNameOf(key);
        QWidget* window = navigator.Loaded(key);
        ASSERT_NE(window, nullptr) << name;
        window->show();
        ExpectNoOverlapAndReadable(window, name);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPushButton*>(widget) ||
                qobject_cast<QTableView*>(widget)) {
                EXPECT_FALSE(widget->accessibleName().isEmpty())
                    << name << ": " << widget->objectName().toStdString();
            }
        }
    }
    // The summary is read out as the numbers it shows, not as what it is.
    auto* summary = TableLabel(TableControl::Summary);
    ASSERT_FALSE(summary->text().isEmpty());
    EXPECT_EQ(AccessibleText(summary), summary->text());
    EXPECT_EQ(AccessibleText(summary, QAccessible::Description), "Summary of the probit analysis");
    ExpectBoxesReadable(Rows(), "rows of 16 used doses");
    EXPECT_EQ(Cell(LogDose, 3).AccessibleName(), "Log dose, row 3");
    // A box is read out by the number it holds, too.
    EXPECT_EQ(Cell(LogDose, 3).AccessibleDescription(), CellText(LogDose, 3));
}

// A finished run enables the table button but must leave these two disabled.
TEST_F(ResultsWindowsTest, TheMainWindowsBootstrapButtonsStayDisabled) {
    RunTheExample();
    EXPECT_FALSE(Button(BootstrapRegression)->isEnabled());
    EXPECT_EQ(Button(BootstrapRegression)->text(), "Bootstrap reg.");
    EXPECT_FALSE(Button(BootstrapProbit)->isEnabled());
    EXPECT_EQ(Button(BootstrapProbit)->text(), "Boot. mort. to probit");
    EXPECT_EQ(Button(BootstrapProbit)->toolTip(), "Transform bootstrap mortality to probit");
}

class TransformationWindowTest : public ResultsWindowsTest {
protected:
    // The base set-up must come first, as it prepares the main window used next. A failed
    // assertion in SetUp keeps the test body from running, so the tests can use `window` without
    // checking it.
    void SetUp() override {
        ResultsWindowsTest::SetUp();
        RunTheExample();
        PressTable();
        window = GoBy(TableControl::Transformation, WindowKey::Converters);
        ASSERT_NE(window, nullptr);
    }
    QLineEdit* In(const char* name) const { return Find<QLineEdit>(window, name); }
    QString TextOf(const char* name) const { return In(name)->text(); }
    // Only finds the button, despite the name; the press comes from the Click around it.
    QPushButton* Press(const char* name) const { return Find<QPushButton>(window, name); }

    // Kept for the whole test, which works because leaving by "cmdMainform" hides the converters
    // without unloading them.
    QWidget* window = nullptr;
};

TEST_F(TransformationWindowTest, EnterAndTheButtonsConvertOrRefuseAndClearTheirBoxes) {
    EXPECT_EQ(window->windowTitle(), "Transformation");
    EXPECT_EQ(Find<QLabel>(window, "Label7")->text(),
              "There might be minor differences due to the forward and backward transformation.");

    Type(In("txtProbit"), "5");
    Enter(In("txtProbit"));
    EXPECT_EQ(TextOf("txtMortality"), "50");

    // Enter with a probit out of range does nothing; the button says why.
    Type(In("txtProbit"), "12");
    Enter(In("txtProbit"));
    EXPECT_EQ(TextOf("txtMortality"), "50");
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.ExpectMessageBox();
    Click(Press("cmdProbitToMortality"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Probit must be <10");
    EXPECT_EQ(dialogs.shown()[0].title, "Error!");
    EXPECT_TRUE(dialogs.shown()[0].okAndCancel);
    EXPECT_EQ(TextOf("txtProbit"), "");
    EXPECT_EQ(TextOf("txtMortality"), "");

    Type(In("txtMortality2"), "99");
    Enter(In("txtMortality2"));
    EXPECT_EQ(TextOf("txtProbit2"), "7.326785");

    // Mortality 50 % gives the LD50 of the fitted line; a refusal clears only the input.
    Type(In("txtMort2"), "50");
    Click(Press("Command1"));
    EXPECT_EQ(TextOf("txtDose"), "4.845");
    EXPECT_EQ(TextOf("Text2").toStdString(), PlainNumberText(ScaledRound(session.RunFit().logLD50, 6)));
    Type(In("txtMort2"), "100");
    dialogs.ExpectMessageBox();
    Click(Press("Command1"));
    EXPECT_EQ(dialogs.shown().back().text, "Mortaltiy must be <100");
    EXPECT_EQ(TextOf("txtMort2"), "");
    EXPECT_EQ(TextOf("txtDose"), "4.845");

    // A dose through the provisional line, then a dose of 0.
    Type(In("txtDose2"), "4.845");
    Enter(In("txtDose2"));
    EXPECT_FALSE(TextOf("txtSpecMortality").isEmpty());
    EXPECT_FALSE(TextOf("Text1").isEmpty());
    Type(In("txtDose2"), "0");
    dialogs.ExpectMessageBox();
    Enter(In("txtDose2"));
    EXPECT_EQ(dialogs.shown().back().text, "Dose must be >0");
    EXPECT_EQ(dialogs.shown().back().title, "Error!");
    for (const char* cleared : {"txtDose2", "txtSpecMortality", "Text1"})
        EXPECT_EQ(TextOf(cleared), "") << cleared;

    // The boxes keep their contents while the window is away.
    GoBy(WindowKey::Converters, "cmdMainform", WindowKey::MainWindow);
    Click(Button(TableOfResults));
    GoBy(TableControl::Transformation, WindowKey::Converters);
    EXPECT_EQ(TextOf("txtProbit2"), "7.326785");
    EXPECT_FALSE(Press("cmdTransformGeneralBootMortalityToProbit")->isEnabled());
    EXPECT_EQ(Press("cmdTransformGeneralBootMortalityToProbit")->text(),
              "Transform bootstrap \"corrected mortalities\" to probit");
}

// Every mortality the window takes or gives is a percentage, and its label says so.
TEST_F(TransformationWindowTest, EveryMortalityIsLabelledInPercent) {
    for (const char* name : {"lblMortality", "lblMortality2", "lblMort2", "lblSpecMortality"}) {
        const QLabel* label = Find<QLabel>(window, name);
        EXPECT_EQ(label->text(), "Mortality (%)") << name;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cuts its text";
    }
}

// Covers the three outcomes of saving the probit table: written, cancelled and failed.
TEST_F(TransformationWindowTest, MortProbitWritesTheTableWholeOrSaysWhichFileFailed) {
    TempFolder folder;
    const fs::path table = folder.Path() / "probits.txt";
    dialogs.ExpectSaveFile(Path(table));
    Click(Press("cmdChiProbit"));
    EXPECT_EQ(ReadWholeFile(table), ProbitTableText());

    dialogs.ExpectSaveFile(QString());  // cancelled
    Click(Press("cmdChiProbit"));

    // The parent folder does not exist, so the file cannot be opened for writing.
    const fs::path unwritable = folder.Path() / "no-such-folder" / "probits.txt";
    dialogs.ExpectSaveFile(Path(unwritable));
    dialogs.ExpectMessageBox();
    Click(Press("cmdChiProbit"));
    // The message must give the full path, so that the user knows which file was not written.
    EXPECT_TRUE(dialogs.shown().back().text.contains(Path(unwritable)))
        << dialogs.shown().back().text.toStdString();
    EXPECT_FALSE(fs::exists(unwritable));
}

// The close box ends the program here, whereas the grid's leads back to the main window. The
// window is still there after "cmdEnd" because the fixture only records the ending.
TEST_F(TransformationWindowTest, EndAndTheCloseBoxEndTheProgram) {
    Click(Press("cmdEnd"));
    EXPECT_TRUE(programEnded);
    programEnded = false;
    window->close();
    EXPECT_TRUE(programEnded);
}

}  // namespace
