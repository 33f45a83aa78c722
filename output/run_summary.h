#pragma once

#include <string>

#include "core/analysis_state.h"

// A readable summary of the last completed Run: the probit line, chi-square with
// its degrees of freedom, g, and LD50 and LD90 with their 95 % fiducial limits
// (or "Unavailable" when g is 1 or more). Lines end with '\n'.
std::string FormatRunSummary(const AnalysisState& state);
