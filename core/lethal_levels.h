#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/line_estimate.h"

// Mortality levels at which lethal doses and their ratios are reported, and
// the lethal dose of a fitted line at any level.

// The levels a comparison starts with, and the most it takes.
inline constexpr const char* kDefaultLethalLevelsText = "50, 90";
inline constexpr int kMaxLethalLevels = 20;

// The levels a user can choose: percentages from 0.01 to 99.99 with at most
// two decimals. Two decimals tell apart every level a bioassay can support,
// and keep each level's name ("LD99.99") the level itself: a level typed
// with more digits would be named by a rounded one (99.99999999999999 as
// "LD100"), and one in exponent form by an exponent ("LD1E-300").
inline constexpr double kLowestLethalLevel = 0.01;
inline constexpr double kHighestLethalLevel = 99.99;

// Levels read from a text such as "25, 50, 95": percentages separated by
// commas or spaces (or both), each from 0.01 to 99.99 and written with at
// most two decimals (no sign or exponent), in the order typed with repeats
// left out. On a bad entry `percents` is empty, and `fault` says what is
// wrong, with the entry at fault (or the number of levels typed).
enum class LevelsFault {
    None,
    NoLevel,            // nothing but separators
    NotANumber,         // `entry` is not a number
    NotAReportedLevel,  // `entry` is not a level from 0.01 to 99.99 with at most two decimals
    TooMany,            // `count` levels, more than kMaxLethalLevels
};

struct LethalLevels {
    std::vector<double> percents;
    LevelsFault fault = LevelsFault::None;
    std::string entry;
    int count = 0;

    bool Ok() const { return fault == LevelsFault::None; }
};

LethalLevels ParseLethalLevels(std::string_view text);

// The levels as a box shows them: "25, 50, 95".
std::string LethalLevelsText(const std::vector<double>& percents);

// "LD" and the level: "LD50", "LD99.9", "LD0.5"; with a measure its own
// prefix: "LC50", "LT90".
std::string LethalLevelName(double percent);
std::string LethalLevelName(double percent, DoseMeasure measure);

// The lethal dose of a fitted line at one mortality level with its 95 %
// limits. Logs are base 10; a limit (or a dose beyond the range of numbers)
// that does not exist is unavailable (NaN), as in the Run's table.
struct LethalDoseAtLevel {
    double percent = 0;
    double probit = 0;  // the line's value at the level: its probit, or its logit, ...
    double logDose = 0;
    double dose = 0;
    double lower = 0;
    double upper = 0;
    bool fromRunTable = false;  // the Run's own row of its lethal-dose table
    LimitsMethod method = LimitsMethod::Fiducial;
    // The method gives limits at all: fiducial limits while g is below 1,
    // the other methods always (each limit may still be unavailable alone).
    bool limitsExist = false;

    bool LimitsAvailable() const;
};

// The lethal dose of a fitted line at the value y of its own scale: log dose
// (y - a) / b and Fieller's limits with the line's h, t and g (FiellerLimits),
// the smaller limit first; the limits do not exist when g is 1 or more.
LethalDoseAtLevel LethalDoseAtLineValue(const LineEstimate& line, double value);
