#pragma once

#include "core/lethal_levels.h"
#include "core/model_fit.h"

// The discriminating (diagnostic) dose of a susceptible strain: k times its
// lethal dose at a high level, by default twice its LD99, the dose that
// single-dose tests of other populations are run at.
inline constexpr double kDefaultDiscriminatingLevel = 99;
inline constexpr double kDefaultDiscriminatingTimes = 2;
// The multiples a user can choose: above 0, at most this.
inline constexpr double kMostDiscriminatingTimes = 1000;

struct DiscriminatingDose {
    LethalDoseAtLevel lethalDose;  // LDp of the fit with its fiducial limits
    double times = kDefaultDiscriminatingTimes;
    double dose = 0;
    double lower = 0;  // k times the lethal dose's fiducial limits: k is a constant
    double upper = 0;  // NaN where those are unavailable
};

// k x LDp of a fitted line, its limits k times the fiducial limits of LDp
// (FitLethalDoseAt). The fit must be fitted, 0 < percent < 100 and
// 0 < times <= kMostDiscriminatingTimes; NaN dose and limits otherwise.
DiscriminatingDose DiscriminatingDoseOf(const ModelFit& fit, double percent,
                                        double times = kDefaultDiscriminatingTimes);
