#pragma once

#include <string>
#include <vector>

#include "core/model_fit.h"

// Two confidence or fiducial limits as every summary shows them: "L to U",
// each "Unavailable" on its own when it lies beyond the range of numbers, so
// that a finite limit is never hidden by the other; "Unavailable" alone when
// the limits do not exist (`exist` false: g of 1 or more). Each limit is
// written with every digit (PlainNumberText), or, with `digits` above 0, to
// that many significant digits (SignificantNumberText), as a window's table
// shows it.
inline constexpr int kEveryDigit = 0;
std::string LimitsText(double lower, double upper, bool exist, int digits = kEveryDigit);

// A readable summary of a completed Run, from the Run's fit: the probit line,
// chi-square with its degrees of freedom, g, and LD50 and LD90 with their
// 95 % fiducial limits (or "Unavailable" when g is 1 or more). Lines end with
// '\n'.
std::string FormatRunSummary(const ModelFit& run);

// The same with the lethal doses at the given mortality levels (percent), in
// their order, each as LethalDoseAt gives it: at a level of the Run's table its
// own row, at any other level the exact probit of the level.
std::string FormatRunSummary(const ModelFit& run, const std::vector<double>& levels);
