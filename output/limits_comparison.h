#pragma once

#include <string>
#include <vector>

#include "core/conventions.h"
#include "core/dataset.h"
#include "core/model_fit.h"

// One dataset's lethal doses with their 95 % limits by the three methods side
// by side, and their fiducial limits under each rule of the heterogeneity
// factor, so that a user sees how far the conventions agree (they part on
// short lines and at extreme levels). As the view "Limits compared" of
// "Compare strains" and the web page show it: a heading naming the dataset
// (quoted, whole) and its fit, the rule in use with its h and t, a table of
// the levels (the dose to 4 significant digits, each method's limits as
// "L to U" or "Unavailable"; the profile likelihood's for the
// maximum-likelihood fits only), and a table of the rules (h, t, g and the
// fiducial limits at each level). Columns are padded with blanks for a fixed
// font; lines end with '\n'. A dataset whose line cannot be fitted by the
// choice gets why.
std::string LimitsComparisonText(const Dataset& dataset, const std::string& label,
                                 const FitChoice& choice, const std::vector<double>& levels,
                                 DoseMeasure measure);
