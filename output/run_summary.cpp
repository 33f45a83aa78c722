#include "output/run_summary.h"

#include "core/lethal_levels.h"
#include "core/number_text.h"

namespace {

std::string LethalDoseLine(const ModelFit& run, double percent) {
    const LethalDoseAtLevel level = FitLethalDoseAt(run, percent);
    std::string line = "  " + LethalLevelName(percent) + " = " + PlainNumberText(level.dose);
    return line + "  (95% fiducial limits " +
           LimitsText(level.lower, level.upper, FiducialLimitsAvailable(run)) + ")\n";
}

}  // namespace

std::string LimitsText(double lower, double upper, bool exist, int digits) {
    if (!exist) return kUnavailableText;
    const auto text = [digits](double limit) {
        return digits > 0 ? SignificantNumberText(limit, digits) : PlainNumberText(limit);
    };
    return text(lower) + " to " + text(upper);
}

std::string FormatRunSummary(const ModelFit& run) {
    return FormatRunSummary(run, {50, 90});
}

std::string FormatRunSummary(const ModelFit& run, const std::vector<double>& levels) {
    const LineEstimate& line = run.line;
    std::string text;
    text += "  Probit line: y = " + PlainNumberText(line.interceptA) + " + " +
            PlainNumberText(line.slopeB) + " x   (x = log10 dose)\n";
    text += "  Chi-square = " + PlainNumberText(run.chiSquare) + " with " +
            std::to_string(line.degreesOfFreedom) + " df";
    text += line.heterogeneityFactor > 1
                ? ": heterogeneous, heterogeneity factor " + PlainNumberText(line.heterogeneityFactor)
                : ": not heterogeneous";
    text += "\n";
    text += "  g = " + PlainNumberText(line.gValue);
    text += line.gValue < 1 ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (double percent : levels) text += LethalDoseLine(run, percent);
    return text;
}
