#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/dose_row.h"
#include "input/grid_data.h"
#include "tests/ui/box_cells.h"
#include "tests/ui/program_fixture.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"

// The main window shown as at start-up, with scripted dialogs, and the
// user's ways of working it: keys into its boxes, clicks on its buttons.
class MainWindowDriver : public ProgramFixture {
protected:
    void SetUp() override {
        form = ShowActive<MainWindow>(WindowKey::MainWindow);
        ASSERT_NE(form, nullptr);
    }

    // Controls by their role (ui/main_window_controls.h).
    using enum MainControl;
    template <class W>
    W* ControlOf(MainControl role) const {
        return Named<W>(Control(role).objectName);
    }
    QLineEdit* Box(MainControl role) const { return ControlOf<QLineEdit>(role); }
    QPushButton* Button(MainControl role) const { return ControlOf<QPushButton>(role); }
    QLabel* Label(MainControl role) const { return ControlOf<QLabel>(role); }
    BoxTableView* GridView() const { return ControlOf<BoxTableView>(DoseGrid); }
    // A box of the grid of dose rows.
    BoxCell Grid(DoseRowValue column, int row) const {
        return BoxCell(GridView(), row, static_cast<int>(column));
    }
    std::string Text(MainControl role) const { return Box(role)->text().toStdString(); }

    // Replaces a box's text by keys, as a user does.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, text);
        }
    }
    // Replaces a grid box's text by keys, as a user does.
    void Type(const BoxCell& box, const QString& text) { Type(box.Open(), text); }
    void Enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    void Enter(const BoxCell& box) { box.Enter(); }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void EnterDoseCount(const QString& text) {
        Type(Box(DoseCount), text);
        Enter(Box(DoseCount));
    }

    // "6" and Enter, "Use these data" and Run on the example in the grid.
    void RunTheExample() {
        EnterDoseCount("6");
        Click(Button(UseTheseData));
        Click(Button(Run));
    }

    void TypeRows(const std::vector<GridRowTexts>& rows) {
        EnterDoseCount(QString::number(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            Type(Grid(DoseRowValue::Dose, row), QString::fromStdString(rows[row].dose));
            Type(Grid(DoseRowValue::SampleSize, row), QString::fromStdString(rows[row].sampleSize));
            Type(Grid(DoseRowValue::DeadCount, row), QString::fromStdString(rows[row].deadCount));
        }
    }

    // The window that a button of the main window opens, as the navigator
    // loads it, made active (offscreen, the main window hidden after it takes
    // the activation with it).
    QWidget* OpenFromMain(MainControl button, WindowKey key) {
        Click(Button(button));
        QWidget* opened = navigator.Loaded(key);
        EXPECT_NE(opened, nullptr);
        if (!opened) return nullptr;
        QCoreApplication::processEvents();
        opened->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
        return opened;
    }
    // A control of `window` by its role in that window's table of controls.
    template <class W, class Role>
    static W* PartOf(const QWidget* window, Role role) {
        auto* control = window->findChild<W*>(Control(role).objectName);
        EXPECT_NE(control, nullptr) << Control(role).objectName;
        return control;
    }

    MainWindow* form = nullptr;

private:
    template <class W>
    W* Named(const QString& name) const {
        auto* control = form->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
};
