#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model_fit.h"
#include "output/save_operation.h"

// The normal curves of a completed Run, each file one curve to a group of
// columns: the normal density at 200 points from mean - 3.5 sd (exclusive)
// to mean + 3.5 sd.

// The normal distribution one curve draws, and the value of its column that
// reads the same on every line (the log dose tested, or the probit).
struct NormalCurveOf {
    double mean = 0;
    double variance = 0;
    double fixedColumn = 0;
};

// "-2_Normal density-Probit.txt": each used dose's expected probit with its
// variance, at its log dose.
std::vector<NormalCurveOf> ExpectedProbitCurves(const ModelFit& run);
// "-3_Normal density-LogDoseTested.txt": each listed row of the lethal-dose
// table's log dose with its variance, at its probit.
std::vector<NormalCurveOf> LethalLogDoseCurves(const ModelFit& run);

// Why the curves cannot be drawn, or nothing when they can: a variance that is
// unavailable (g of 1 or more) or 0.
std::optional<std::string> NormalCurvesProblem(const std::vector<NormalCurveOf>& curves);

// The files of those curves; nothing when a curve cannot be drawn.
std::optional<std::string> WriteNormalCurvesProbit(const std::vector<NormalCurveOf>& curves,
                                                   const std::string& projectTitle,
                                                   const SaveClock& clock);
std::optional<std::string> WriteNormalCurvesLogDose1to99(const std::vector<NormalCurveOf>& curves,
                                                         const std::string& projectTitle,
                                                         const SaveClock& clock);
