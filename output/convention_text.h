#pragma once

#include <string>
#include <vector>

#include "core/conventions.h"
#include "core/model_fit.h"

// The words of the conventions: the rule of the heterogeneity factor, the
// kind of limits and the measure of the dose axis, as the reports, tables
// and CSV files of a comparison, the discriminating dose and probit-batch
// state them.

// How a text speaks of the conventions: in the words of its measure, and
// whether it states the rule, the kind of limits and the measure it used.
// The windows "Compare strains" and "Diagnostic tests" always state them;
// probit-batch when --heterogeneity, --limits or --measure is given, so that
// its outputs without them stay as they were.
struct TextConventions {
    DoseMeasure measure = DoseMeasure::Dose;
    bool stated = false;
};

// The choices of "apply the heterogeneity factor" as the boxes name them:
// "when significant", "always", "never".
std::string ApplyHeterogeneityWords(ApplyHeterogeneity rule);
// The kinds of limits: "Fieller's theorem (fiducial)", "delta method",
// "profile likelihood".
std::string LimitsMethodName(LimitsMethod method);
// As a result names its limits: "fiducial limits", "delta-method limits",
// "profile-likelihood limits".
std::string LimitsWords(LimitsMethod method);
// The measures: "dose (LD)", "concentration (LC)", "time (LT)".
std::string MeasureName(DoseMeasure measure);

// The lines that state the conventions, each after `indent` and ending with
// '\n':
//   Apply the heterogeneity factor: always (whenever chi-square / df exceeds 1; t on its df)
//   Limits: 95 % by the delta method on the log scale
//   Measure: concentration (LC)
std::string ConventionsLines(const FitChoice& choice, DoseMeasure measure, const std::string& indent);

// How a line's chi-square and its heterogeneity factor read after
// "Chi-square = X with N df": ": not heterogeneous", ": heterogeneous,
// heterogeneity factor H" (the Run's words); under the other rules also
// ": not heterogeneous (chi-square not significant), heterogeneity factor H
// applied (always)" and ": heterogeneous, heterogeneity factor not applied
// (never)". `significant`: the chi-square exceeds its 5 % point; h the
// factor the rule gave (applied when above 1).
std::string HeterogeneityWords(bool significant, double h, ApplyHeterogeneity rule);

// The CSV columns of the conventions, heterogeneity ("significant",
// "always", "never"), limits ("fiducial", "delta", "profile") and measure
// ("dose", "concentration", "time"), and a record's fields of them.
const std::vector<std::string>& ConventionColumns();
std::vector<std::string> ConventionFields(const FitChoice& choice, DoseMeasure measure);
