#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/lethal_dose_table.h"
#include "core/model_fit.h"

// The texts of the expected-dose grid of a completed Run, from the Run's fit:
// a heading row, then one row for each listed mortality of the lethal-dose
// table (kLethalDoseLevelsListed) with its log dose,
// dose and the 95 % fiducial limits of the dose; plain number text,
// unrounded, "Unavailable" where a limit cannot exist.

inline constexpr int kExpectedGridColumns = 5;
using ExpectedGridRow = std::array<std::string, kExpectedGridColumns>;

// One mortality's row: its level, log dose, dose and the dose's limits.
ExpectedGridRow ExpectedGridRowOf(const LethalDoseRow& row);

// Row 0 holds the headings; row j the lethal-dose table's row j - 1.
std::vector<ExpectedGridRow> ExpectedDoseGridTexts(const ModelFit& run);
