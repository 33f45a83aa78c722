#include "output/comparison_summary.h"

#include "core/number_text.h"

namespace {

std::string RatioLine(const char* name, const LethalDoseRatio& ratio) {
    std::string line = std::string("  ") + name + " = " + PlainNumberText(ratio.ratio) + "  (";
    if (ratio.limits == RatioLimits::Available) {
        line += "95% confidence limits " + PlainNumberText(ratio.lower) + " to " +
                PlainNumberText(ratio.upper) + "): ";
        line += ratio.SignificantlyDifferent() ? "significantly different from the reference"
                                               : "not significantly different from the reference";
    } else if (ratio.limits == RatioLimits::GOfOneOrMore) {
        line += std::string("95% confidence limits ") + kUnavailableText + ": " +
                RatioLimitsNote(ratio) + ")";
    } else {
        line += RatioLimitsNote(ratio) + ")";
    }
    return line + "\n";
}

}  // namespace

std::string RatioLimitsNote(const LethalDoseRatio& ratio) {
    switch (ratio.limits) {
    case RatioLimits::Available:
        return "";
    case RatioLimits::SlopeNotPositive:
        return "slopes of opposite sign or zero: no ratio test";
    case RatioLimits::GOfOneOrMore:
        break;
    }
    const char* which = ratio.gOfOneOrMoreInReference
                            ? (ratio.gOfOneOrMoreInOther ? "both files" : "the reference")
                            : "this file";
    return std::string("g is 1 or more for ") + which + ", the lethal dose is too poorly determined";
}

std::string FormatStrainComparison(const StrainComparison& comparison) {
    const ParallelismTest& parallelism = comparison.parallelism;
    std::string text = "  Parallelism: chi-square = " + PlainNumberText(parallelism.chiSquare) +
                       " with 1 df (5% critical value " +
                       PlainNumberText(parallelism.criticalValue) + "): ";
    text += parallelism.parallel ? "parallel\n"
                                 : "not parallel; the ratio depends on the mortality level\n";
    if (!parallelism.parallel) text += RatioLine("RR10", comparison.rr10);
    text += RatioLine("RR50", comparison.rr50);
    text += RatioLine("RR90", comparison.rr90);
    return text;
}
