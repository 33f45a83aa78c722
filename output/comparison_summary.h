#pragma once

#include <string>
#include <vector>

#include "core/strain_comparison.h"
#include "output/run_summary.h"

// Why a ratio has no confidence limits or no verdict, for the user; empty
// when it has both. "slopes of opposite sign or zero: no ratio test", that g
// is 1 or more for the reference, for this file or for both, or which of the
// ratio and its limits lie beyond the range of numbers.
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

// The note of a table row that holds several ratios, named `names` ("rr50",
// "rr99.9"), in their order: a note that every ratio shares once (g or the
// slopes concern the two lines, whatever the level), any other with the
// name of its ratio ("rr99.9: the ratio lies beyond the range of numbers
// ..."), joined by "; ". Empty when every ratio is sound.
std::string RatiosNote(const std::vector<LethalDoseRatio>& ratios, const std::vector<std::string>& names,
                       const std::string& referenceName, const std::string& fileName);

// A ratio's limits as a text shows them (see LimitsText): "L to U", either
// "Unavailable" on its own beyond the range of numbers; "Unavailable" when
// the ratio has no limits. With every digit, or to `digits` significant
// digits for a window's table.
std::string RatioLimitsText(const LethalDoseRatio& ratio, int digits = kEveryDigit);

// Appends a ratio's four fields of a CSV table: the ratio, its lower and upper
// limit, and "yes" or "no" for a significant difference from the reference
// (empty when the ratio has no verdict: no limits, or the ratio or a limit
// beyond the range of numbers).
void AddRatioFields(std::vector<std::string>& fields, const LethalDoseRatio& ratio);

// One ratio as a line of the readable comparison: "  RR50 = 4.96  (95%
// confidence limits ...): significantly different from the reference", with
// why its limits are missing or unreliable; `referenceName` and `fileName`
// name the two strains in that note. A ratio whose limits are missing or lie
// beyond the range of numbers says why and "no verdict".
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
std::string FormatStrainComparisonAt(const ModelFit& reference, const ModelFit& other,
                                     const std::vector<double>& levels, const std::string& referenceName,
                                     const std::string& fileName);

// A synergism ratio SR = LD without / LD with the synergist in words, the
// ratio to 2 significant digits: "the synergist makes the insecticide 3.2
// times as toxic", "the synergist makes the insecticide less toxic: 0.45
// times as toxic", or "the synergist leaves the insecticide as toxic";
// empty for a ratio beyond the range of numbers.
std::string SynergismWords(const LethalDoseRatio& synergism);

// Why a synergism ratio's limits are missing or unreliable, naming the two
// datasets (`withName` tested with the synergist); empty when they are sound.
std::string SynergismNote(const LethalDoseRatio& synergism, const std::string& withName,
                          const std::string& withoutName);

// One synergism ratio as a line of a readable comparison: "  SR50 = 3.23
// (95% confidence limits 2.71 to 3.84): the synergist makes the insecticide
// 3.2 times as toxic; significantly different from 1", the note of
// SynergismNote where there is one, "no verdict" without both limits.
std::string SynergismLine(const std::string& name, const LethalDoseRatio& synergism,
                          const std::string& withName, const std::string& withoutName);

// The CSV columns of the synergism ratios of a dataset tested with a
// synergist, named after the ratios' ("rr50" gives sr50, sr50_lower,
// sr50_upper, sr50_significant), after without_synergist (the dataset
// tested without it).
std::vector<std::string> SynergismColumns(const std::vector<std::string>& ratioNames);
