#pragma once

#include <string>
#include <vector>

#include "core/conventions.h"

// The choices of the boxes of the conventions, which "Compare strains",
// "Diagnostic tests" and the web page's parts of the same names offer, in
// the order of their enums: "apply the heterogeneity factor" when
// significant, always or never; the limits by Fieller's theorem, the delta
// method or profile likelihood; the measure, a dose, a concentration or a
// time.
const std::vector<std::string>& HeterogeneityChoices();
const std::vector<std::string>& LimitsChoices();
const std::vector<std::string>& MeasureChoices();

// The captions of the boxes, and of the box of the levels in the words of
// the measure: "LD levels (%):", "LC levels (%):", "LT levels (%):" (each
// without an Alt key; the windows add theirs).
inline constexpr const char* kHeterogeneityCaption = "Apply the heterogeneity factor:";
inline constexpr const char* kLimitsCaption = "Limits by:";
inline constexpr const char* kMeasureCaption = "Measure:";
std::string LevelsCaption(DoseMeasure measure);
