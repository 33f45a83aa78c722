#include "output/run_summary.h"

#include "core/number_text.h"

namespace {

std::string LethalDoseLine(const AnalysisState& s, const char* name, int row) {
    std::string line = std::string("  ") + name + " = " + PlainNumberText(s.lethalDose[row]);
    if (FiducialLimitsAvailable(s)) {
        line += "  (95% fiducial limits " + PlainNumberText(s.lethalDoseLower[row]) + " to " +
                PlainNumberText(s.lethalDoseUpper[row]) + ")";
    } else {
        line += std::string("  (95% fiducial limits ") + kUnavailableText + ")";
    }
    return line + "\n";
}

}  // namespace

std::string FormatRunSummary(const AnalysisState& s) {
    std::string text;
    text += "  Probit line: y = " + PlainNumberText(s.interceptA) + " + " +
            PlainNumberText(s.slopeB) + " x   (x = log10 dose)\n";
    text += "  Chi-square = " + PlainNumberText(s.chiSquare) + " with " +
            std::to_string(s.degreesOfFreedom) + " df";
    text += s.heterogeneityFactor > 1
                ? ": heterogeneous, heterogeneity factor " + PlainNumberText(s.heterogeneityFactor)
                : ": not heterogeneous";
    text += "\n";
    text += "  g = " + PlainNumberText(s.gValue);
    text += s.gValue < 1 ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    text += LethalDoseLine(s, "LD50", kLethalRowLD50);
    text += LethalDoseLine(s, "LD90", kLethalRowLD90);
    return text;
}
