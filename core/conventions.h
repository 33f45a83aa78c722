#pragma once

#include <optional>
#include <string>
#include <string_view>

// The conventions on which bioassay programs part, as values a caller
// chooses and passes down with a fit: when the heterogeneity factor widens
// the limits, how the limits of a lethal dose are found, and what the dose
// axis measures. The defaults are the Run's own.

// When the heterogeneity factor h = chi-square / df multiplies every
// variance of a line, with t on the chi-square's df in place of the normal
// 5 % point.
enum class ApplyHeterogeneity {
    // The Run's rule (Finney's): when the chi-square exceeds the 5 % point of
    // the program's table for its df, t read from the same table.
    WhenSignificant,
    // Whenever chi-square / df exceeds 1, with t on df to full precision: the
    // rule of the standard bioassay textbook and the programs that follow it.
    Always,
    // Never: h = 1 and the normal 5 % point, however the data scatter.
    Never,
};

// How the 95 % limits of a lethal dose are found.
enum class LimitsMethod {
    Fiducial,  // Fieller's theorem on the log dose (the Run's)
    Delta,     // the delta method on the log dose: x -/+ t se(x)
    Profile,   // profile likelihood, for the maximum-likelihood fits
};

// What the dose axis measures: a dose (lethal doses, LD50), a concentration
// (LC50) or an exposure time (LT50). Only the words change.
enum class DoseMeasure { Dose, Concentration, Time };

// The words of a measure, which every text of lethal levels takes from here.
struct MeasureRecord {
    DoseMeasure measure;
    const char* key;      // the command line's and the CSV tables' word: "dose", "concentration", "time"
    const char* prefix;   // of a lethal level: "LD", "LC", "LT"
    const char* noun;     // "dose", "concentration", "time"
    const char* plural;   // "doses", "concentrations", "times"
    const char* capital;  // at the head of a column or a sentence: "Dose", ...
    const char* capitals;  // "Doses", "Concentrations", "Times"
};
const MeasureRecord& MeasureOf(DoseMeasure measure);

// The words of the command line and of the CSV tables: "significant",
// "always", "never"; "fiducial", "delta", "profile"; the measures' keys.
// Parsing takes exactly these words and gives nothing for any other.
std::string ApplyHeterogeneityKey(ApplyHeterogeneity rule);
std::string LimitsMethodKey(LimitsMethod method);
std::optional<ApplyHeterogeneity> ParseApplyHeterogeneity(std::string_view word);
std::optional<LimitsMethod> ParseLimitsMethod(std::string_view word);
std::optional<DoseMeasure> ParseDoseMeasure(std::string_view word);
