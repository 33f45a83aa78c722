#include "output/limits_comparison.h"

#include <algorithm>

#include "core/lethal_levels.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "output/convention_text.h"
#include "output/model_summary.h"
#include "output/run_summary.h"
#include "output/status_text.h"

namespace {

constexpr int kDigits = 4;

std::string Short(double value) {
    return SignificantNumberText(value, kDigits);
}

// The rows of a table, each column padded to its widest cell and the
// columns two blanks apart; each line indented by two blanks.
std::string Columns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line = " ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += " " + row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 1, ' ');
        }
        text += line + "\n";
    }
    return text;
}

std::string Limits(const LethalDoseAtLevel& level) {
    return LimitsText(level.lower, level.upper, level.limitsExist, kDigits);
}

}  // namespace

std::string LimitsComparisonText(const Dataset& dataset, const std::string& label,
                                 const FitChoice& choice, const std::vector<double>& levels,
                                 DoseMeasure measure) {
    const std::string name = Quoted(label, kWholeText);
    std::string text = "Limits of " + name + " by each method (" + FitChoiceText(choice) + ")\n";
    const ModelFit fit = FitModel(dataset, choice);
    if (!fit.Fitted()) return text + "  Not fitted: " + FitStatusText(fit.status) + "\n";
    const LineEstimate& line = fit.line;
    text += "  Apply the heterogeneity factor: " + ApplyHeterogeneityWords(choice.heterogeneity) +
            "; h = " + Short(line.heterogeneityFactor) + ", t = " + Short(line.tValue) +
            " (chi-square " + Short(fit.chiSquare) + " with " + std::to_string(line.degreesOfFreedom) +
            " df); g = " + Short(line.gValue) + "\n\n";

    const bool likelihood = fit.choice.method == FitMethod::MaximumLikelihood;
    std::vector<std::vector<std::string>> methods = {
        {"Level", MeasureOf(measure).prefix, LimitsMethodName(LimitsMethod::Fiducial),
         LimitsMethodName(LimitsMethod::Delta), LimitsMethodName(LimitsMethod::Profile)}};
    for (double percent : levels) {
        const LethalDoseAtLevel fiducial = FitLethalDoseAt(fit, percent, LimitsMethod::Fiducial);
        methods.push_back({LethalLevelName(percent, measure), Short(fiducial.dose), Limits(fiducial),
                           Limits(FitLethalDoseAt(fit, percent, LimitsMethod::Delta)),
                           likelihood ? Limits(FitLethalDoseAt(fit, percent, LimitsMethod::Profile))
                                      : "maximum-likelihood fits only"});
    }
    text += Columns(methods);

    text += "\nFieller's limits by each rule of the heterogeneity factor\n";
    std::vector<std::vector<std::string>> rules = {{"Apply the factor", "h", "t", "g"}};
    for (double percent : levels) rules.front().push_back(LethalLevelName(percent, measure));
    for (ApplyHeterogeneity rule :
         {ApplyHeterogeneity::WhenSignificant, ApplyHeterogeneity::Always, ApplyHeterogeneity::Never}) {
        FitChoice byRule = choice;
        byRule.heterogeneity = rule;
        byRule.limits = LimitsMethod::Fiducial;
        const ModelFit ruled = FitModel(dataset, byRule);
        std::vector<std::string> row = {ApplyHeterogeneityWords(rule),
                                        Short(ruled.line.heterogeneityFactor), Short(ruled.line.tValue),
                                        Short(ruled.line.gValue)};
        for (double percent : levels) row.push_back(Limits(FitLethalDoseAt(ruled, percent)));
        rules.push_back(row);
    }
    return text + Columns(rules);
}
