#pragma once

#include <ostream>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "presentation/main_window_session.h"
#include "teaching/program_clock.h"
#include "teaching/random_numbers.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_key.h"

// A window's key in a test's message: the window's object name.
inline std::ostream& operator<<(std::ostream& out, WindowKey key) {
    return out << ObjectNameOf(key);
}

// The whole program as the windows meet it, with scripted dialogs, fixed
// random numbers, a clock that stands still at 16 December 2026, 10:30:05 and
// no background: every window is registered with the navigator as at
// start-up, and ending the program is only recorded.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        navigator.SetEndProgram([this] { programEnded = true; });
        RegisterProgramWindows(program);
    }

    template <class W = QWidget>
    W* Window(WindowKey key) {
        return navigator.Window<W>(key);
    }

    // Shows a window as the navigator does and waits until it has the focus.
    template <class W = QWidget>
    W* ShowActive(WindowKey key) {
        QWidget* window = navigator.Show(key);
        EXPECT_NE(window, nullptr) << key;
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << key;
        }
        return qobject_cast<W*>(window);
    }

    MainWindowSession session;
    ScriptedDialogs dialogs;
    RandomNumbers random{20261216};
    ProgramClock clock = [] {
        ProgramClock stopped;
        stopped.StandStillAt(2026, 12, 16, 10, 30, 5);
        return stopped;
    }();
    Navigator navigator;
    ProgramWindows program{.session = session,
                           .dialogs = dialogs,
                           .navigator = navigator,
                           .random = random,
                           .clock = clock};
    bool programEnded = false;
};
