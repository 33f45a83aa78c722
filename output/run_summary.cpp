#include "output/run_summary.h"

#include "core/lethal_levels.h"
#include "core/number_text.h"

namespace {

std::string LethalDoseLine(const AnalysisState& s, double percent) {
    const LethalDoseAtLevel level = FitLethalDoseAt(s.run, percent);
    std::string line = "  " + LethalLevelName(percent) + " = " + PlainNumberText(level.dose);
    return line + "  (95% fiducial limits " +
           LimitsText(level.lower, level.upper, FiducialLimitsAvailable(s)) + ")\n";
}

}  // namespace

std::string LimitsText(double lower, double upper, bool exist, int digits) {
    if (!exist) return kUnavailableText;
    const auto text = [digits](double limit) {
        return digits > 0 ? SignificantNumberText(limit, digits) : PlainNumberText(limit);
    };
    return text(lower) + " to " + text(upper);
}

std::string FormatRunSummary(const AnalysisState& s) {
    return FormatRunSummary(s, {50, 90});
}

std::string FormatRunSummary(const AnalysisState& s, const std::vector<double>& levels) {
    std::string text;
    text += "  Probit line: y = " + PlainNumberText(s.interceptA) + " + " + PlainNumberText(s.slopeB) +
            " x   (x = log10 dose)\n";
    text += "  Chi-square = " + PlainNumberText(s.chiSquare) + " with " +
            std::to_string(s.degreesOfFreedom) + " df";
    text += s.heterogeneityFactor > 1
                ? ": heterogeneous, heterogeneity factor " + PlainNumberText(s.heterogeneityFactor)
                : ": not heterogeneous";
    text += "\n";
    text += "  g = " + PlainNumberText(s.gValue);
    text += s.gValue < 1 ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (double percent : levels) text += LethalDoseLine(s, percent);
    return text;
}
