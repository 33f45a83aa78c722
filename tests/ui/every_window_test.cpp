#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

#include "tests/ui/box_cells.h"
#include "tests/ui/main_window_driver.h"
#include "ui/results_table_controls.h"
#include "ui/window_fit.h"

namespace {

QString Fixture(const char* name) {
    return QString(PROBIT_TEST_DATA_DIR) + "/" + name;
}

bool TakesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

// The presses of Tab that pass a control: one, but one for each shown box of
// a table that Tab runs through box by box (the main window's grid).
int TabSteps(const QWidget* widget) {
    if (!TakesTab(widget)) return 0;
    const auto* table = qobject_cast<const BoxTableView*>(widget);
    if (!table || !table->tabKeyNavigation()) return 1;
    int boxes = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->isRowHidden(row)) continue;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            boxes += (table->model()->index(row, column).flags() & Qt::ItemIsEnabled) ? 1 : 0;
    }
    return boxes;
}

// Every window for a keyboard user and on a small screen.
class EveryWindowTest : public MainWindowDriver {
protected:
    // A Run of the example and its table, so that every window has something to show.
    void RunAndOpenTheTable() {
        RunTheExample();
        Click(Button(TableOfResults));
    }

    // Shows the window alone, active, with the focus where it opens.
    QWidget* ShowAlone(WindowKey key) {
        for (const WindowName& other : kWindowNames) {
            if (QWidget* loaded = navigator.Loaded(other.key)) loaded->hide();
        }
        // The hidden window's loss of the focus arrives before the new one is shown.
        QCoreApplication::processEvents();
        QWidget* window = navigator.Show(key);
        EXPECT_TRUE(window && QTest::qWaitForWindowActive(window)) << key;
        return window;
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }

    // What the focus visits in `presses` presses of Tab (or Shift+Tab).
    std::set<QWidget*> Walk(int presses, bool back) {
        std::set<QWidget*> visited;
        for (int i = 0; i < presses && Focus(); ++i) {
            QTest::keyClick(Focus(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            visited.insert(Focus());
        }
        return visited;
    }

    std::string NameOf(const QWidget* widget) const {
        return widget ? widget->objectName().toStdString() : std::string("nothing");
    }
};

TEST_F(EveryWindowTest, TabAndShiftTabReachEveryButtonOfEveryWindow) {
    RunAndOpenTheTable();
    for (const auto& [key, name] : kWindowNames) {
        SCOPED_TRACE(name);
        QWidget* window = ShowAlone(key);
        ASSERT_NE(window, nullptr);
        // The steps of the window's Tab order.
        int steps = 0;
        std::vector<QWidget*> buttons;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!TakesTab(widget)) continue;
            if (qobject_cast<QPushButton*>(widget)) buttons.push_back(widget);
            steps += TabSteps(widget);
        }
        ASSERT_FALSE(buttons.empty());
        if (!Focus() || Focus()->window() != window) buttons.front()->setFocus();
        QWidget* start = Focus();
        ASSERT_NE(start, nullptr);
        for (bool back : {false, true}) {
            start->setFocus();
            const std::set<QWidget*> visited = Walk(steps + 1, back);
            for (QWidget* button : buttons) {
                EXPECT_TRUE(visited.count(button))
                    << (back ? "Shift+Tab" : "Tab") << " from " << NameOf(start) << " never reaches "
                    << NameOf(button) << "; it stays in " << NameOf(Focus());
            }
        }
    }
}

TEST_F(EveryWindowTest, TabLeavesTheExpectedDoseGridAndArrowsMoveWithin) {
    RunAndOpenTheTable();
    QWidget* window = ShowAlone(WindowKey::ExpectedDoses);
    auto* grid = window->findChild<QTableWidget*>("Grid1");
    ASSERT_NE(grid, nullptr);
    // The window opens with the focus in its grid.
    ASSERT_EQ(Focus(), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(NameOf(Focus()), "cmdMainform");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(NameOf(Focus()), "cmdEnd");
}

TEST_F(EveryWindowTest, TheResultsTableIsOneTabStepAndArrowsMoveFromBoxToBox) {
    // A data file of 16 used doses: rows past the tenth scroll.
    dialogs.ExpectOpenFile(Fixture("sixteen-doses.txt"));
    Click(Button(ReadDataFile));
    Click(Button(Run));
    Click(Button(TableOfResults));
    QWidget* window = ShowAlone(WindowKey::ResultsTable);
    auto* rows = window->findChild<BoxTableView*>(Control(TableControl::Rows).objectName);
    ASSERT_NE(rows, nullptr);
    const auto box = [&](TableColumn column, int row) {
        return BoxCell(rows, row, static_cast<int>(column));
    };
    struct Step {
        Qt::Key key;
        TableColumn column;
        int row;
    };
    using enum TableColumn;
    box(Dose, 1).Focus();
    const Step steps[] = {
        {Qt::Key_Down, Dose, 2},
        {Qt::Key_Right, LogDose, 2},
        {Qt::Key_Up, LogDose, 1},
        {Qt::Key_Left, Dose, 1},
        {Qt::Key_Left, Dose, 1},  // the first column: the focus stays
        {Qt::Key_Up, Dose, 0},    // the control row
        {Qt::Key_Right, LogDose, 0},
        {Qt::Key_Right, SampleSize, 0},
        {Qt::Key_Right, DeadCount, 0},
        {Qt::Key_Right, Mortality, 0},
        {Qt::Key_Right, CorrectedMortality, 0},
        {Qt::Key_Right, ExpectedProbit, 0},  // past the control's empty probit
        {Qt::Key_Down, ExpectedProbit, 1},
        {Qt::Key_Right, ProbitLower, 1},
        {Qt::Key_Up, ProbitLower, 1},  // the control has no limits: the focus stays
    };
    for (const Step& step : steps) {
        QTest::keyClick(Focus(), step.key);
        EXPECT_TRUE(box(step.column, step.row).HasFocus())
            << "after key " << step.key << " the focus is on " << FocusedBox(rows).first << ", "
            << FocusedBox(rows).second;
    }
    // Down to the last used dose, which scrolls into view; no further.
    for (int i = 0; i < 20; ++i) QTest::keyClick(Focus(), Qt::Key_Down);
    EXPECT_TRUE(box(ProbitLower, 16).HasFocus());
    const QRect seen(rows->viewport()->mapToGlobal(QPoint(0, 0)), rows->viewport()->size());
    EXPECT_TRUE(seen.contains(box(ProbitLower, 16).GlobalRect()));

    // Tab leaves the table for the buttons below it, Shift+Tab for the last of them.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(NameOf(Focus()), Control(TableControl::Save).objectName);
    box(Mortality, 5).Focus();
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(NameOf(Focus()), Control(TableControl::Quit).objectName);
}

TEST(WindowFit, AWindowKeepsItsSizeWhereItFitsAndScrollsWhereItDoesNot) {
    const QMargins frame(1, 24, 1, 1);
    const QRect desktop(0, 0, 1600, 1000);
    const QRect small(0, 40, 1280, 680);  // 1280 x 720 with a panel of 40 at the top
    const int bar = 15;
    struct Case {
        const char* what;
        QSize contents;
        QRect area;
        QSize fitted;
    };
    const Case cases[] = {
        {"the main window on a desktop", {1169, 708}, desktop, {1169, 708}},
        {"exactly the free area", {1278, 655}, small, {1278, 655}},
        {"too high: a scroll bar down its side", {1169, 708}, small, {1184, 655}},
        {"too wide: a scroll bar along its foot", {1279, 534}, small, {1278, 549}},
        {"too wide, and then too high for the bar", {1300, 650}, small, {1278, 655}},
        {"too high, and then too wide for the bar", {1270, 700}, small, {1278, 655}},
        {"a screen smaller than anything", {900, 600}, QRect(0, 0, 100, 80), {120, 120}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedClientSize(c.contents, frame, c.area, bar), c.fitted) << c.what;
    }
}

TEST(WindowFit, AShrinkingControlGivesHeightBeforeAnythingScrollsAndTakesItBack) {
    QWidget window;
    window.setFixedSize(400, 300);
    auto* chart = new QWidget(&window);
    chart->setGeometry(0, 0, 400, 250);
    auto* button = new QPushButton("Q", &window);
    button->setGeometry(10, 260, 80, 40);  // down to the window's foot
    LetShrinkToFit(chart, 60);
    const QMargins frame(1, 20, 1, 1);

    // 40 pixels too low: the chart gives them and the button moves up.
    EXPECT_FALSE(FitWindowToArea(&window, QRect(0, 0, 800, 281), frame));
    EXPECT_EQ(window.size(), QSize(400, 260));
    EXPECT_EQ(chart->geometry(), QRect(0, 0, 400, 210));
    EXPECT_EQ(button->geometry(), QRect(10, 220, 80, 40));
    // 100 too low: the chart gives its 60, the rest scrolls.
    EXPECT_TRUE(FitWindowToArea(&window, QRect(0, 0, 800, 221), frame));
    EXPECT_EQ(window.height(), 200);
    EXPECT_EQ(WindowContents(&window)->size(), QSize(400, 240));
    EXPECT_EQ(button->geometry(), QRect(10, 200, 80, 40));
    // Room again: everything as it was, nothing scrolls.
    EXPECT_FALSE(FitWindowToArea(&window, QRect(0, 0, 800, 600), frame));
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(chart->geometry(), QRect(0, 0, 400, 250));
    EXPECT_EQ(button->geometry(), QRect(10, 260, 80, 40));
}

TEST(WindowFit, TheEmptyStripBelowTheControlsGoesBeforeAnythingScrolls) {
    QWidget window;
    window.setFixedSize(400, 300);
    auto* button = new QPushButton("OK", &window);
    button->setGeometry(10, 250, 80, 30);  // 20 empty pixels below it
    const QMargins frame(1, 20, 1, 1);
    EXPECT_FALSE(FitWindowToArea(&window, QRect(0, 0, 800, 311), frame));
    EXPECT_EQ(window.size(), QSize(400, 290));
    // Cut to 2 pixels below the button, the rest scrolls.
    EXPECT_TRUE(FitWindowToArea(&window, QRect(0, 0, 800, 271), frame));
    EXPECT_EQ(WindowContents(&window)->size(), QSize(400, 282));
    EXPECT_EQ(window.height(), 250);
    EXPECT_FALSE(FitWindowToArea(&window, QRect(0, 0, 800, 600), frame));
    EXPECT_EQ(window.size(), QSize(400, 300));
}

// On the free area of a 1280 x 720 desktop with a panel (ctest runs these on
// such a screen; elsewhere they are skipped).
class SmallScreen : public EveryWindowTest {
protected:
    void SetUp() override {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (area.height() > 720 || area.width() > 1280)
            GTEST_SKIP() << "the screen is not small: " << area.width() << "x" << area.height();
        EveryWindowTest::SetUp();
    }
};

TEST_F(SmallScreen, EveryWindowFitsAndTabShowsEachOfItsControls) {
    RunAndOpenTheTable();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& [key, name] : kWindowNames) {
        SCOPED_TRACE(name);
        QWidget* window = ShowAlone(key);
        ASSERT_NE(window, nullptr);
        // Fitted again once the window stands in its frame.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        // Only the main window needs to scroll; the large chart gives height
        // to its buttons, and the others fit whole.
        EXPECT_EQ(WindowContents(window) != window, key == WindowKey::MainWindow);

        int steps = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) steps += TabSteps(widget);
        for (int i = 0; i < steps; ++i) {
            QWidget* focus = Focus();
            ASSERT_NE(focus, nullptr);
            // The control with the focus is in view, as far as the window is large enough.
            const QRect shown(focus->mapTo(window, QPoint(0, 0)), focus->size());
            const QRect visible = window->rect().intersected(shown);
            EXPECT_GE(visible.height(), std::min(shown.height(), window->height() / 2))
                << NameOf(focus) << " is out of view";
            EXPECT_GE(visible.width(), std::min(shown.width(), window->width() / 2))
                << NameOf(focus) << " is out of view";
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }
    // The main window scrolls; its printed image still holds every control.
    QWidget* main = navigator.Loaded(WindowKey::MainWindow);
    QWidget* contents = WindowContents(main);
    EXPECT_NE(contents, main);
    for (QWidget* control : contents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(contents->rect().contains(control->geometry())) << NameOf(control);
}

TEST_F(EveryWindowTest, OnALargeScreenEveryWindowStaysAsItIs) {
    if (QGuiApplication::primaryScreen()->availableGeometry().height() < 1000)
        GTEST_SKIP() << "the screen is small";
    RunAndOpenTheTable();
    for (const auto& [key, name] : kWindowNames) {
        QWidget* window = ShowAlone(key);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowContents(window), window) << name;
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << name;
    }
    EXPECT_EQ(navigator.Loaded(WindowKey::MainWindow)->size(), QSize(1169, 708));
}

}  // namespace
