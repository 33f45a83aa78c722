#include "output/convention_text.h"

#include "core/number_text.h"

std::string ApplyHeterogeneityWords(ApplyHeterogeneity rule) {
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        return "when significant";
    case ApplyHeterogeneity::Always:
        return "always";
    case ApplyHeterogeneity::Never:
        return "never";
    }
    return "";
}

std::string LimitsMethodName(LimitsMethod method) {
    switch (method) {
    case LimitsMethod::Fiducial:
        return "Fieller's theorem (fiducial)";
    case LimitsMethod::Delta:
        return "delta method";
    case LimitsMethod::Profile:
        return "profile likelihood";
    }
    return "";
}

std::string LimitsWords(LimitsMethod method) {
    switch (method) {
    case LimitsMethod::Fiducial:
        return "fiducial limits";
    case LimitsMethod::Delta:
        return "delta-method limits";
    case LimitsMethod::Profile:
        return "profile-likelihood limits";
    }
    return "";
}

std::string MeasureName(DoseMeasure measure) {
    const MeasureRecord& record = MeasureOf(measure);
    return std::string(record.noun) + " (" + record.prefix + ")";
}

namespace {

std::string RuleExplained(ApplyHeterogeneity rule) {
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        return " (the chi-square above its 5 % point; t from the program's table)";
    case ApplyHeterogeneity::Always:
        return " (whenever chi-square / df exceeds 1; t on its df)";
    case ApplyHeterogeneity::Never:
        return " (h = 1 and the normal 5 % point however the data scatter)";
    }
    return "";
}

std::string LimitsExplained(LimitsMethod method) {
    switch (method) {
    case LimitsMethod::Fiducial:
        return "95 % by Fieller's theorem (fiducial)";
    case LimitsMethod::Delta:
        return "95 % by the delta method on the log scale";
    case LimitsMethod::Profile:
        return "95 % by profile likelihood";
    }
    return "";
}

}  // namespace

std::string ConventionsLines(const FitChoice& choice, DoseMeasure measure, const std::string& indent) {
    return indent + "Apply the heterogeneity factor: " + ApplyHeterogeneityWords(choice.heterogeneity) +
           RuleExplained(choice.heterogeneity) + "\n" + indent +
           "Limits: " + LimitsExplained(choice.limits) + "\n" + indent +
           "Measure: " + MeasureName(measure) + "\n";
}

std::string HeterogeneityWords(bool significant, double h, ApplyHeterogeneity rule) {
    const std::string factor = "heterogeneity factor " + PlainNumberText(h);
    if (h > 1) {
        if (significant || rule == ApplyHeterogeneity::WhenSignificant)
            return ": heterogeneous, " + factor;
        return ": not heterogeneous (chi-square not significant), " + factor + " applied (" +
               ApplyHeterogeneityWords(rule) + ")";
    }
    if (significant && rule != ApplyHeterogeneity::WhenSignificant) {
        return ": heterogeneous, heterogeneity factor not applied (" + ApplyHeterogeneityWords(rule) +
               ")";
    }
    return ": not heterogeneous";
}

const std::vector<std::string>& ConventionColumns() {
    static const std::vector<std::string> columns = {"heterogeneity", "limits", "measure"};
    return columns;
}

std::vector<std::string> ConventionFields(const FitChoice& choice, DoseMeasure measure) {
    return {ApplyHeterogeneityKey(choice.heterogeneity), LimitsMethodKey(choice.limits),
            MeasureOf(measure).key};
}
