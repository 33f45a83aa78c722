#include "core/lethal_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "core/portable_math.h"
#include "core/response_model.h"

namespace {

constexpr const char* kHowToType =
    "Type mortality levels in percent, separated by commas or spaces (for example 25, 50, 95).";
constexpr std::size_t kLongestQuotedEntry = 60;

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The entry as a message quotes it, shortened when it is long.
std::string Quoted(std::string_view entry) {
    std::string text(entry.substr(0, kLongestQuotedEntry));
    if (entry.size() > kLongestQuotedEntry) text += "...";
    return "\"" + text + "\"";
}

LethalLevels Refused(std::string problem) {
    LethalLevels levels;
    levels.problem = std::move(problem);
    return levels;
}

// 10 to the power of a log dose; unavailable beyond the range of numbers, as
// the Run's own lethal doses are.
double DoseOfLog(double logDose) {
    const double dose = portable::pow(10.0, logDose);
    if (!std::isfinite(dose) || dose < std::numeric_limits<double>::min()) return UnavailableValue();
    return dose;
}

}  // namespace

LethalLevels ParseLethalLevels(std::string_view text) {
    std::vector<std::string_view> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        const std::size_t start = at;
        while (at < text.size() && !IsSeparator(text[at])) ++at;
        if (at > start) entries.push_back(text.substr(start, at - start));
    }
    if (entries.empty()) return Refused(std::string("No LD level was given. ") + kHowToType);

    LethalLevels levels;
    for (std::string_view entry : entries) {
        const StrictNumber number = ParseStrictNumber(entry);
        if (!number.value && number.problem != NumberProblem::OutOfRange) {
            return Refused("LD level " + Quoted(entry) + " is not a number. " + kHowToType);
        }
        const double percent = number.value.value_or(UnavailableValue());
        if (!(percent > 0 && percent < 100)) {
            return Refused("LD level " + Quoted(entry) +
                           " is not a mortality level: it must lie strictly between 0 and 100 "
                           "percent.");
        }
        if (std::find(levels.percents.begin(), levels.percents.end(), percent) ==
            levels.percents.end()) {
            levels.percents.push_back(percent);
        }
    }
    if (levels.percents.size() > static_cast<std::size_t>(kMaxLethalLevels)) {
        return Refused("At most " + std::to_string(kMaxLethalLevels) + " LD levels can be given; " +
                       std::to_string(levels.percents.size()) + " were typed.");
    }
    return levels;
}

std::string LethalLevelsText(const std::vector<double>& percents) {
    std::string text;
    for (double percent : percents) {
        if (!text.empty()) text += ", ";
        text += PlainNumberText(percent);
    }
    return text;
}

std::string LethalLevelName(double percent) { return "LD" + PlainNumberText(percent); }

bool LethalDoseAtLevel::LimitsAvailable() const {
    return !IsUnavailable(lower) && !IsUnavailable(upper);
}

LethalDoseAtLevel LethalDoseAt(const AnalysisState& s, double percent) {
    for (int u = 1; u <= kLethalRowsComputed; ++u) {
        if (s.lethalPercent[u] != percent) continue;
        LethalDoseAtLevel row;
        row.percent = percent;
        row.probit = s.lethalProbit[u];
        row.logDose = s.lethalLogDose[u];
        row.dose = s.lethalDose[u];
        row.lower = s.lethalDoseLower[u];
        row.upper = s.lethalDoseUpper[u];
        row.fromRunTable = true;
        return row;
    }
    LethalDoseAtLevel level = LethalDoseAtProbit(s, ExactProbit(percent / 100));
    level.percent = percent;
    return level;
}

LethalDoseAtLevel LethalDoseAtProbit(const AnalysisState& s, double probit) {
    return LethalDoseAtLineValue(LineEstimateOfRun(s), probit);
}

LethalDoseAtLevel LethalDoseAtLineValue(const LineEstimate& line, double value) {
    LethalDoseAtLevel level;
    level.probit = value;
    const double b = line.slopeB;
    const double g = line.gValue;
    const double h = line.heterogeneityFactor;
    const double t = line.tValue;
    const double xBar = line.snwx / line.snw;
    const double logDose = (value - line.interceptA) / b;
    level.logDose = logDose;
    level.dose = DoseOfLog(logDose);
    level.lower = level.upper = UnavailableValue();
    if (!(g < 1)) return level;
    const double centre = logDose + g / (1 - g) * (logDose - xBar);
    const double half = t / ((1 - g) * b) *
                        std::sqrt(h * ((logDose - xBar) * (logDose - xBar) / line.sxx + (1 - g) / line.snw));
    // A falling line (b < 0) makes the half-width negative: the smaller limit first.
    level.lower = DoseOfLog(std::min(centre - half, centre + half));
    level.upper = DoseOfLog(std::max(centre - half, centre + half));
    return level;
}
