#pragma once

#include <string>
#include <vector>

#include "core/strain_comparison.h"

// Why a ratio has no confidence limits, for the user; empty when it has them.
// "slopes of opposite sign or zero: no ratio test", or that g is 1 or more for
// the reference, for this file or for both.
std::string RatioLimitsNote(const LethalDoseRatio& ratio);

// That a ratio's limits are unreliable, naming each strain whose g is above
// kUnreliableRatioG and its g: "the limits are unreliable because g of FILE
// is G". Empty when the limits are reliable or missing.
std::string UnreliableLimitsNote(const LethalDoseRatio& ratio, const std::string& referenceName,
                                 const std::string& fileName);

// Why a ratio's limits are missing, or else why they are unreliable; empty
// when they are sound. The one note a ratio's table row carries.
std::string RatioNote(const LethalDoseRatio& ratio, const std::string& referenceName,
                      const std::string& fileName);

// Appends a ratio's four fields of a CSV table: the ratio, its lower and upper
// limit, and "yes" or "no" for a significant difference from the reference
// (empty when the ratio has no limits).
void AddRatioFields(std::vector<std::string>& fields, const LethalDoseRatio& ratio);

// One ratio as a line of the readable comparison: "  RR50 = 4.96  (95%
// confidence limits ...): significantly different from the reference", with
// why its limits are missing or unreliable; `referenceName` and `fileName`
// name the two strains in that note.
std::string RatioLine(const std::string& name, const LethalDoseRatio& ratio,
                      const std::string& referenceName, const std::string& fileName);

// The parallelism test as the first line of a readable comparison:
// "  Parallelism: chi-square = X with 1 df (5% critical value 3.84): parallel".
std::string ParallelismLine(const ParallelismTest& parallelism);

// A readable comparison of a file with the reference: the parallelism test,
// then RR50 and RR90 with their 95 % confidence limits, and RR10 as well when
// the lines are not parallel. The names are those of the two data files, for
// the notes. Lines begin with two blanks and end with '\n'.
std::string FormatStrainComparison(const StrainComparison& comparison, const std::string& referenceName,
                                   const std::string& fileName);

// The readable comparison at chosen mortality levels (percent): the
// parallelism test, then for each level in its order the ratio RRx at the
// exact probit of x %, as the comparison of strains takes it (RR50, RR99.9).
std::string FormatStrainComparisonAt(const AnalysisState& reference, const AnalysisState& other,
                                     const std::vector<double>& levels, const std::string& referenceName,
                                     const std::string& fileName);
