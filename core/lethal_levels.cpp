#include "core/lethal_levels.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/response_model.h"

namespace {

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The entry is written as a level is named: digits with at most two after
// the point ("99.9", "0.05", ".5"), no sign and no exponent, so that the name
// "LD" + the level shows exactly the level used.
bool HasLevelForm(std::string_view entry) {
    const std::size_t point = entry.find('.');
    const std::string_view whole = entry.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : entry.substr(point + 1);
    if (whole.empty() && decimals.empty()) return false;
    if (decimals.size() > 2) return false;
    for (std::string_view part : {whole, decimals}) {
        for (char c : part) {
            if (!IsDigit(c)) return false;
        }
    }
    return true;
}

LethalLevels Refused(LevelsFault fault, std::string_view entry = {}, int count = 0) {
    LethalLevels levels;
    levels.fault = fault;
    levels.entry = std::string(entry);
    levels.count = count;
    return levels;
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
    if (entries.empty()) return Refused(LevelsFault::NoLevel);

    LethalLevels levels;
    for (std::string_view entry : entries) {
        const StrictNumber number = ParseStrictNumber(entry);
        if (!number.value && number.problem != NumberProblem::OutOfRange) {
            return Refused(LevelsFault::NotANumber, entry);
        }
        const double percent = number.value.value_or(UnavailableValue());
        if (!HasLevelForm(entry) || !(percent >= kLowestLethalLevel && percent <= kHighestLethalLevel)) {
            return Refused(LevelsFault::NotAReportedLevel, entry);
        }
        if (std::find(levels.percents.begin(), levels.percents.end(), percent) ==
            levels.percents.end()) {
            levels.percents.push_back(percent);
        }
    }
    if (levels.percents.size() > static_cast<std::size_t>(kMaxLethalLevels)) {
        return Refused(LevelsFault::TooMany, {}, static_cast<int>(levels.percents.size()));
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

std::string LethalLevelName(double percent) {
    return LethalLevelName(percent, DoseMeasure::Dose);
}

std::string LethalLevelName(double percent, DoseMeasure measure) {
    return MeasureOf(measure).prefix + PlainNumberText(percent);
}

bool LethalDoseAtLevel::LimitsAvailable() const {
    return !IsUnavailable(lower) && !IsUnavailable(upper);
}

LethalDoseAtLevel LethalDoseAtLineValue(const LineEstimate& line, double value) {
    LethalDoseAtLevel level;
    level.probit = value;
    const double logDose = LogDoseAt(line, value);
    level.logDose = logDose;
    level.dose = PowerOfTen(logDose);
    level.lower = level.upper = UnavailableValue();
    level.limitsExist = line.gValue < 1;
    if (!level.limitsExist) return level;
    const LogDoseLimits limits = FiellerLimits(line, logDose);
    level.lower = PowerOfTen(limits.lower);
    level.upper = PowerOfTen(limits.upper);
    return level;
}
