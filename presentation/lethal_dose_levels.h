#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model_fit.h"

// A table of the lethal doses of a completed Run (the Run's fit) at the levels a user
// types ("25, 50, 95"), each with its 95 % fiducial limits, as the summaries
// of probit-batch --ld give them (FitLethalDoseAt): plain number text, every
// digit, "Unavailable" where a limit cannot exist.

struct LethalDoseLevelRow {
    std::string level;  // "LD25"
    std::string dose;
    std::string lower;
    std::string upper;
};

struct LethalDoseLevelTable {
    std::string problem;  // the bad entry of the levels and why; empty when read
    std::vector<LethalDoseLevelRow> rows;

    bool Ok() const { return problem.empty(); }
};

LethalDoseLevelTable LethalDoseLevelTexts(const ModelFit& run, std::string_view levelsText);
