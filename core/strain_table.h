#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lethal_levels.h"
#include "core/model_fit.h"
#include "core/strain_comparison.h"
#include "core/strain_set.h"

// The table of a comparison of strains: for each dataset its line and
// heterogeneity, and at each level its lethal dose and, for every dataset but
// the reference, the ratio of its lethal dose to the reference's.

struct StrainLevelResult {
    double percent = 0;
    LethalDoseAtLevel lethalDose;
    // LD(this dataset) / LD(reference) at the exact value of the level on the
    // model's scale (the exact probit for the probit), as CompareLethalDoses
    // gives it; none for the reference itself, or when either line was not
    // fitted.
    std::optional<LethalDoseRatio> ratio;
    // The synergism ratio SR = LD(without the synergist) / LD(with it) of a
    // dataset tested with a synergist, at the same value of the level, by the
    // same ratio test; none for any other dataset, or when either line was
    // not fitted. Above 1 the synergist made the insecticide more toxic.
    std::optional<LethalDoseRatio> synergism = std::nullopt;
};

struct StrainRow {
    std::string label;
    std::string filePath;
    bool reference = false;
    FitChoice choice;  // the set's: the model and fit of this row's line
    FitStatus status;  // why this dataset's line could not be fitted by the choice; Ok when fitted
    // The dataset this one was tested "with synergist" of (its index in the
    // set and its label), or -1.
    int withoutSynergist = -1;
    std::string withoutSynergistLabel;
    int dosesUsed = 0;
    double interceptA = 0;
    double slopeB = 0;
    double interceptStdError = 0;
    double slopeStdError = 0;
    double chiSquare = 0;
    int df = 0;
    bool heterogeneous = false;  // the chi-square is significant at 5 %
    double h = 1;                // the factor the rule applied: above 1, or 1
    double g = 0;
    // The control's r0 / n0 held fixed, or the estimate and its standard
    // error (unavailable when held fixed).
    double naturalMortality = 0;
    double naturalMortalityStdError = 0;
    std::vector<StrainLevelResult> levels;  // in the order of the set's levels; empty when not fitted
};

// One row per dataset, in the set's order, each dataset's line fitted by the
// set's choice. For the Run's own fit (the default) the numbers of each
// dataset's line are its Run's.
std::vector<StrainRow> MakeStrainTable(const StrainSet& set);
