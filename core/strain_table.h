#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lethal_levels.h"
#include "core/strain_comparison.h"
#include "core/strain_set.h"

// The table of a comparison of strains: for each dataset its line and
// heterogeneity, and at each level its lethal dose and, for every dataset but
// the reference, the ratio of its lethal dose to the reference's.

struct StrainLevelResult {
    double percent = 0;
    LethalDoseAtLevel lethalDose;
    // LD(this dataset) / LD(reference) at the exact probit of the level, as
    // CompareLethalDoses gives it; none for the reference itself.
    std::optional<LethalDoseRatio> ratio;
};

struct StrainRow {
    std::string label;
    std::string filePath;
    bool reference = false;
    int dosesUsed = 0;
    double interceptA = 0;
    double slopeB = 0;
    double slopeStdError = 0;
    double chiSquare = 0;
    int df = 0;
    bool heterogeneous = false;  // the Run's chi-square is significant (its h above 1)
    double h = 1;
    double g = 0;
    std::vector<StrainLevelResult> levels;  // in the order of the set's levels
};

// One row per dataset, in the set's order; the numbers of each dataset's own
// line are its Run's.
std::vector<StrainRow> MakeStrainTable(const StrainSet& set);
