#pragma once

#include <gtest/gtest.h>

#include "presentation/main_window_session.h"

// True when the two sessions hold the same data file read, analyse the same
// rows (the file's or the typed ones), and have the same last Run and the
// same name of their output. A Run's fit is a function of the dataset it was
// given alone (FitModel), so the same dataset means the same numbers.
inline ::testing::AssertionResult SameSession(const MainWindowSession& a, const MainWindowSession& b) {
    if (a.DataFile() != b.DataFile() || a.FileDataLoaded() != b.FileDataLoaded() ||
        a.OutputStem() != b.OutputStem()) {
        return ::testing::AssertionFailure() << "the data read or typed differ";
    }
    if (a.LastRun().has_value() != b.LastRun().has_value() ||
        (a.LastRun() && !(a.LastRun()->dataset == b.LastRun()->dataset))) {
        return ::testing::AssertionFailure() << "the last Runs differ";
    }
    return ::testing::AssertionSuccess();
}
