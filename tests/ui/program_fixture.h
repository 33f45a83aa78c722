#pragma once

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "core/analysis_state.h"
#include "teaching/random_numbers.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"

// The whole program as the windows meet it, with scripted dialogs, fixed
// random numbers and no background: every window is registered with the
// navigator as at start-up, and ending the program is only recorded.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        navigator.SetEndProgram([this] { programEnded = true; });
        RegisterProgramWindows(program);
    }

    template <class W = QWidget>
    W* Window(const QString& name) {
        return navigator.Window<W>(name);
    }

    // Shows a window as the navigator does and waits until it has the focus.
    template <class W = QWidget>
    W* ShowActive(const QString& name) {
        QWidget* window = navigator.Show(name);
        EXPECT_NE(window, nullptr) << name.toStdString();
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << name.toStdString();
        }
        return qobject_cast<W*>(window);
    }

    AnalysisState state;
    ScriptedDialogs dialogs;
    RandomNumbers random{20261216};
    Navigator navigator;
    ProgramWindows program{state, dialogs, navigator, random};
    bool programEnded = false;
};
