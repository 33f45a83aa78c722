#pragma once

#include <optional>
#include <string>

#include "core/analysis_state.h"
#include "output/save_operation.h"

// Why a normal-curve file cannot be written, or nothing when it can.
std::optional<std::string> NormalCurvesProbitProblem(const AnalysisState& state);
std::optional<std::string> NormalCurvesLogDoseProblem(const AnalysisState& state);

// "-2_Normal density-Probit.txt": for each used dose, the normal density of its
// expected probit at 200 points from mean - 3.5 sd (exclusive) to mean + 3.5 sd.
// Nothing when a variance is 0 or unavailable.
std::optional<std::string> WriteNormalCurvesProbit(const AnalysisState& state,
                                                   const std::string& projectTitle,
                                                   const SaveClock& clock);

// "-3_Normal density-LogDoseTested.txt": for each listed lethal-dose row, the
// normal density of its log lethal dose. Nothing when a variance is 0 or
// unavailable (g of 1 or more).
std::optional<std::string> WriteNormalCurvesLogDose1to99(const AnalysisState& state,
                                                         const std::string& projectTitle,
                                                         const SaveClock& clock);
