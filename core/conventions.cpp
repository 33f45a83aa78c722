#include "core/conventions.h"

namespace {

constexpr MeasureRecord kMeasures[] = {
    {DoseMeasure::Dose, "dose", "LD", "dose", "doses", "Dose", "Doses"},
    {DoseMeasure::Concentration, "concentration", "LC", "concentration", "concentrations",
     "Concentration", "Concentrations"},
    {DoseMeasure::Time, "time", "LT", "time", "times", "Time", "Times"},
};

constexpr ApplyHeterogeneity kRules[] = {ApplyHeterogeneity::WhenSignificant, ApplyHeterogeneity::Always,
                                         ApplyHeterogeneity::Never};
constexpr LimitsMethod kMethods[] = {LimitsMethod::Fiducial, LimitsMethod::Delta, LimitsMethod::Profile};

}  // namespace

const MeasureRecord& MeasureOf(DoseMeasure measure) {
    return kMeasures[static_cast<int>(measure)];
}

std::string ApplyHeterogeneityKey(ApplyHeterogeneity rule) {
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        return "significant";
    case ApplyHeterogeneity::Always:
        return "always";
    case ApplyHeterogeneity::Never:
        return "never";
    }
    return "";
}

std::string LimitsMethodKey(LimitsMethod method) {
    switch (method) {
    case LimitsMethod::Fiducial:
        return "fiducial";
    case LimitsMethod::Delta:
        return "delta";
    case LimitsMethod::Profile:
        return "profile";
    }
    return "";
}

std::optional<ApplyHeterogeneity> ParseApplyHeterogeneity(std::string_view word) {
    for (ApplyHeterogeneity rule : kRules) {
        if (word == ApplyHeterogeneityKey(rule)) return rule;
    }
    return std::nullopt;
}

std::optional<LimitsMethod> ParseLimitsMethod(std::string_view word) {
    for (LimitsMethod method : kMethods) {
        if (word == LimitsMethodKey(method)) return method;
    }
    return std::nullopt;
}

std::optional<DoseMeasure> ParseDoseMeasure(std::string_view word) {
    for (const MeasureRecord& record : kMeasures) {
        if (word == record.key) return record.measure;
    }
    return std::nullopt;
}
