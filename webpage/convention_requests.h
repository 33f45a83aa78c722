#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conventions.h"
#include "core/model_fit.h"

// The boxes of the conventions as the page shows them in "Compare strains"
// and "Diagnostic tests": their captions and choices in the presentation's
// words, so that the page holds no copy of them, and the fields of a request
// read back into the choices they stand for.

// The answer of "conventions": the three boxes' captions and choices, the
// model and fit boxes' choices, and the captions of the levels' box of
// "Compare strains" and of the level's box of the discriminating dose, one
// for each measure in the order of its box.
std::string ConventionChoicesJson();

// The caption of the level's box of the discriminating dose: "LD level (%):".
std::string DoseLevelCaption(DoseMeasure measure);

// The choice a box sent, when `field` is the index of one of `count` choices.
std::optional<int> ChoiceIn(std::string_view field, int count);

// The fit of the discriminating dose from the fields MODEL FIT RULE LIMITS
// from `first` on, each the index of its box; nothing when one is not.
std::optional<FitChoice> DoseFitChoiceOf(const std::vector<std::string>& fields, std::size_t first);
