#pragma once

#include <gtest/gtest.h>

#include "core/analysis_state.h"

// True when the two states hold the same data read and typed and the same
// Run. Every field of a Run is filled by ShowRun from the dataset the Run was
// given (its fit is a function of that dataset alone), so the same dataset
// means the same numbers.
inline ::testing::AssertionResult SameState(const AnalysisState& a, const AnalysisState& b) {
    if (a.fileRows != b.fileRows || a.doseCount != b.doseCount || a.dataFromFile != b.dataFromFile ||
        a.dataTitle != b.dataTitle || a.dataFilePath != b.dataFilePath || a.fileStem != b.fileStem) {
        return ::testing::AssertionFailure() << "the data read or typed differ";
    }
    if (a.runCompleted != b.runCompleted || !(a.dataset == b.dataset)) {
        return ::testing::AssertionFailure() << "the last Runs differ";
    }
    return ::testing::AssertionSuccess();
}
