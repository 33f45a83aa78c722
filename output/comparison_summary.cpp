#include "output/comparison_summary.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/response_model.h"
#include "output/csv_table.h"
#include "output/run_summary.h"

void AddRatioFields(std::vector<std::string>& fields, const LethalDoseRatio& ratio) {
    fields.push_back(CsvNumber(ratio.ratio));
    fields.push_back(CsvNumber(ratio.lower));
    fields.push_back(CsvNumber(ratio.upper));
    if (!ratio.HasVerdict()) {
        fields.emplace_back();
    } else {
        fields.emplace_back(ratio.SignificantlyDifferent() ? "yes" : "no");
    }
}

std::string RatioLine(const std::string& name, const LethalDoseRatio& ratio,
                      const std::string& referenceName, const std::string& fileName) {
    std::string line = "  " + name + " = " + PlainNumberText(ratio.ratio) + "  (";
    switch (ratio.limits) {
    case RatioLimits::Available: {
        line += "95% confidence limits " + PlainNumberText(ratio.lower) + " to " +
                PlainNumberText(ratio.upper) + "): ";
        line += ratio.SignificantlyDifferent() ? "significantly different from the reference"
                                               : "not significantly different from the reference";
        const std::string unreliable = UnreliableLimitsNote(ratio, referenceName, fileName);
        if (!unreliable.empty()) line += "; " + unreliable;
        return line + "\n";
    }
    case RatioLimits::SlopesOfOppositeSignOrZero:
        return line + RatioLimitsNote(ratio) + ")\n";
    case RatioLimits::GOfOneOrMore:
    case RatioLimits::BeyondRange:
        break;
    }
    // Without its limits, or with one beyond the range of numbers, a ratio
    // cannot say whether the strains differ.
    if (!IsUnavailable(ratio.ratio)) {
        line += "95% confidence limits " + RatioLimitsText(ratio) + ": ";
    }
    return line + RatioLimitsNote(ratio) + "; no verdict)\n";
}

namespace {

// Which of the ratio and its limits lie beyond the range of numbers.
std::string BeyondRangeNote(const LethalDoseRatio& ratio) {
    if (IsUnavailable(ratio.ratio)) {
        return "the ratio lies beyond the range of numbers (10 to the power " +
               PlainNumberText(ratio.logRatio) + ")";
    }
    if (IsUnavailable(ratio.lower) && IsUnavailable(ratio.upper)) {
        return "both limits lie beyond the range of numbers";
    }
    return std::string("the ") + (IsUnavailable(ratio.lower) ? "lower" : "upper") +
           " limit lies beyond the range of numbers";
}

}  // namespace

std::string RatioLimitsNote(const LethalDoseRatio& ratio) {
    switch (ratio.limits) {
    case RatioLimits::Available:
        return "";
    case RatioLimits::SlopesOfOppositeSignOrZero:
        return "slopes of opposite sign or zero: no ratio test";
    case RatioLimits::BeyondRange:
        return BeyondRangeNote(ratio);
    case RatioLimits::GOfOneOrMore:
        break;
    }
    const char* which = ratio.gOfOneOrMoreInReference
                            ? (ratio.gOfOneOrMoreInOther ? "both files" : "the reference")
                            : "this file";
    return std::string("g is 1 or more for ") + which + ", the lethal dose is too poorly determined";
}

std::string UnreliableLimitsNote(const LethalDoseRatio& ratio, const std::string& referenceName,
                                 const std::string& fileName) {
    if (!ratio.LimitsUnreliable()) return "";
    std::string because;
    const struct {
        const std::string& name;
        double g;
    } strains[] = {{referenceName, ratio.referenceG}, {fileName, ratio.otherG}};
    for (const auto& strain : strains) {
        // The negated comparison also skips a g that is not a number. When both strains exceed the
        // bound, their clauses are joined by " and ", the reference first.
        if (!(strain.g > kUnreliableRatioG)) continue;
        because += (because.empty() ? "" : " and ") + std::string("g of ") + strain.name + " is " +
                   PlainNumberText(strain.g);
    }
    return "the limits are unreliable because " + because;
}

std::string RatioNote(const LethalDoseRatio& ratio, const std::string& referenceName,
                      const std::string& fileName) {
    const std::string missing = RatioLimitsNote(ratio);
    return missing.empty() ? UnreliableLimitsNote(ratio, referenceName, fileName) : missing;
}

std::string RatiosNote(const std::vector<LethalDoseRatio>& ratios, const std::vector<std::string>& names,
                       const std::string& referenceName, const std::string& fileName) {
    std::vector<std::string> notes;
    for (const LethalDoseRatio& ratio : ratios)
        notes.push_back(RatioNote(ratio, referenceName, fileName));
    std::string text;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].empty()) continue;
        const bool shared =
            std::count(notes.begin(), notes.end(), notes[i]) == static_cast<long>(notes.size());
        const std::string note = shared ? notes[i] : names[i] + ": " + notes[i];
        if (std::find(given.begin(), given.end(), note) != given.end()) continue;
        given.push_back(note);
        text += (text.empty() ? "" : "; ") + note;
    }
    return text;
}

std::string RatioLimitsText(const LethalDoseRatio& ratio, int digits) {
    const bool exist =
        ratio.limits == RatioLimits::Available || ratio.limits == RatioLimits::BeyondRange;
    return LimitsText(ratio.lower, ratio.upper, exist, digits);
}

std::string ParallelismLine(const ParallelismTest& parallelism) {
    std::string text = "  Parallelism: chi-square = " + PlainNumberText(parallelism.chiSquare) +
                       " with 1 df (5% critical value " + PlainNumberText(parallelism.criticalValue) +
                       "): ";
    return text + (parallelism.parallel ? "parallel\n"
                                        : "not parallel; the ratio depends on the mortality level\n");
}

std::string FormatStrainComparison(const StrainComparison& comparison, const std::string& referenceName,
                                   const std::string& fileName) {
    const ParallelismTest& parallelism = comparison.parallelism;
    std::string text = ParallelismLine(parallelism);
    // Lines that are not parallel give a ratio that changes with mortality, so the low end is
    // shown besides 50 and 90.
    if (!parallelism.parallel) text += RatioLine("RR10", comparison.rr10, referenceName, fileName);
    text += RatioLine("RR50", comparison.rr50, referenceName, fileName);
    text += RatioLine("RR90", comparison.rr90, referenceName, fileName);
    return text;
}

std::string FormatStrainComparisonAt(const ModelFit& reference, const ModelFit& other,
                                     const std::vector<double>& levels, const std::string& referenceName,
                                     const std::string& fileName) {
    std::string text = ParallelismLine(TestParallelism(reference.line, other.line));
    for (double percent : levels) {
        text += RatioLine("RR" + PlainNumberText(percent),
                          CompareLethalDoses(reference.line, other.line, ExactProbit(percent / 100)),
                          referenceName, fileName);
    }
    return text;
}

std::string SynergismWords(const LethalDoseRatio& synergism) {
    if (IsUnavailable(synergism.ratio)) return "";
    const std::string times = SignificantNumberText(synergism.ratio, 2);
    if (synergism.ratio > 1) return "the synergist makes the insecticide " + times + " times as toxic";
    if (synergism.ratio < 1) {
        return "the synergist makes the insecticide less toxic: " + times + " times as toxic";
    }
    return "the synergist leaves the insecticide as toxic";
}

std::string SynergismNote(const LethalDoseRatio& synergism, const std::string& withName,
                          const std::string& withoutName) {
    if (synergism.limits == RatioLimits::GOfOneOrMore) {
        // The ratio's "reference" is the dataset with the synergist.
        std::string which = synergism.gOfOneOrMoreInReference ? withName : withoutName;
        if (synergism.gOfOneOrMoreInReference && synergism.gOfOneOrMoreInOther)
            which = withName + " and " + withoutName;
        return "g is 1 or more for " + which + ", the lethal dose is too poorly determined";
    }
    const std::string missing = RatioLimitsNote(synergism);
    return missing.empty() ? UnreliableLimitsNote(synergism, withName, withoutName) : missing;
}

std::string SynergismLine(const std::string& name, const LethalDoseRatio& synergism,
                          const std::string& withName, const std::string& withoutName) {
    std::string line = "  " + name + " = " + PlainNumberText(synergism.ratio) + "  (";
    const std::string words = SynergismWords(synergism);
    const std::string note = SynergismNote(synergism, withName, withoutName);
    if (synergism.HasVerdict()) {
        line += "95% confidence limits " + PlainNumberText(synergism.lower) + " to " +
                PlainNumberText(synergism.upper) + "): " + words + "; ";
        line += synergism.SignificantlyDifferent() ? "significantly different from 1"
                                                   : "not significantly different from 1";
        return line + (note.empty() ? "" : "; " + note) + "\n";
    }
    if (synergism.limits != RatioLimits::SlopesOfOppositeSignOrZero && !IsUnavailable(synergism.ratio))
        line += "95% confidence limits " + RatioLimitsText(synergism) + ": ";
    return line + note + "; no verdict)" + (words.empty() ? "" : ": " + words) + "\n";
}

std::vector<std::string> SynergismColumns(const std::vector<std::string>& ratioNames) {
    std::vector<std::string> columns = {"without_synergist"};
    for (const std::string& ratio : ratioNames) {
        const std::string name = "sr" + ratio.substr(2);
        columns.insert(columns.end(), {name, name + "_lower", name + "_upper", name + "_significant"});
    }
    return columns;
}
