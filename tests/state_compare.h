#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "core/analysis_state.h"

// True when every field of the two states holds the same bits (unavailable
// values compare equal to themselves).
inline ::testing::AssertionResult SameState(const AnalysisState& a, const AnalysisState& b) {
    auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
// clang-format off
#define PROBIT_SAME(field)                                                            \
    if (!bits(a.field, b.field)) {                                                    \
        return ::testing::AssertionFailure() << "field " #field " differs";           \
    }
    PROBIT_SAME(dose) PROBIT_SAME(sampleSize) PROBIT_SAME(deadCount) PROBIT_SAME(doseCount)
    PROBIT_SAME(dataFromFile)
    PROBIT_SAME(fileDose) PROBIT_SAME(fileSampleSize) PROBIT_SAME(fileDeadCount)
    PROBIT_SAME(fileRowCount) PROBIT_SAME(datasetDose) PROBIT_SAME(datasetSampleSize)
    PROBIT_SAME(datasetDeadCount) PROBIT_SAME(datasetRowCount) PROBIT_SAME(controlMortality) PROBIT_SAME(controlDeadCount)
    PROBIT_SAME(usedDoseCount) PROBIT_SAME(correctedMortality) PROBIT_SAME(logDose)
    PROBIT_SAME(empiricalProbit) PROBIT_SAME(interceptA) PROBIT_SAME(slopeB)
    PROBIT_SAME(previousInterceptA) PROBIT_SAME(previousSlopeB) PROBIT_SAME(snw)
    PROBIT_SAME(snwx) PROBIT_SAME(snwy) PROBIT_SAME(snwxy) PROBIT_SAME(snwxx) PROBIT_SAME(snwyy)
    PROBIT_SAME(sxx) PROBIT_SAME(sxy) PROBIT_SAME(syy) PROBIT_SAME(chiSquare)
    PROBIT_SAME(degreesOfFreedom) PROBIT_SAME(slopeVariance) PROBIT_SAME(slopeStdError)
    PROBIT_SAME(logLD50) PROBIT_SAME(logLD50Variance) PROBIT_SAME(logLD50StdError)
    PROBIT_SAME(heterogeneityFactor) PROBIT_SAME(tValue) PROBIT_SAME(gValue)
    PROBIT_SAME(expectedProbit) PROBIT_SAME(expectedProbitVariance) PROBIT_SAME(probitLowerLimit)
    PROBIT_SAME(probitUpperLimit) PROBIT_SAME(doseLowerLimit) PROBIT_SAME(doseUpperLimit)
    PROBIT_SAME(testedDose) PROBIT_SAME(lethalDoseCount) PROBIT_SAME(lethalPercent)
    PROBIT_SAME(lethalProbit) PROBIT_SAME(lethalLogDose) PROBIT_SAME(lethalDose)
    PROBIT_SAME(lethalProbitVariance) PROBIT_SAME(lethalProbitLower) PROBIT_SAME(lethalProbitUpper)
    PROBIT_SAME(lethalLogLower) PROBIT_SAME(lethalLogUpper) PROBIT_SAME(lethalLogVariance)
    PROBIT_SAME(lethalDoseLower) PROBIT_SAME(lethalDoseUpper)
    PROBIT_SAME(runCompleted)
#undef PROBIT_SAME
        // clang-format on
        if (a.dataTitle != b.dataTitle || a.dataFilePath != b.dataFilePath || a.fileStem != b.fileStem) {
        return ::testing::AssertionFailure() << "a text field differs";
    }
    return ::testing::AssertionSuccess();
}
