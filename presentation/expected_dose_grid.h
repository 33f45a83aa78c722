#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/analysis_state.h"

// The texts of the expected-dose grid: a heading row, then one row for each
// listed mortality (lethal-dose rows 1..lethalDoseCount) with its log dose,
// dose and the 95 % fiducial limits of the dose; plain number text,
// unrounded, "Unavailable" where a limit cannot exist.

inline constexpr int kExpectedGridColumns = 5;
using ExpectedGridRow = std::array<std::string, kExpectedGridColumns>;

// Row 0 holds the headings; row j the lethal-dose row j.
std::vector<ExpectedGridRow> ExpectedDoseGridTexts(const AnalysisState& state);
