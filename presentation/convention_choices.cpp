#include "presentation/convention_choices.h"

#include "output/convention_text.h"

const std::vector<std::string>& HeterogeneityChoices() {
    static const std::vector<std::string> choices = {
        ApplyHeterogeneityWords(ApplyHeterogeneity::WhenSignificant),
        ApplyHeterogeneityWords(ApplyHeterogeneity::Always),
        ApplyHeterogeneityWords(ApplyHeterogeneity::Never)};
    return choices;
}

const std::vector<std::string>& LimitsChoices() {
    static const std::vector<std::string> choices = {LimitsMethodName(LimitsMethod::Fiducial),
                                                     LimitsMethodName(LimitsMethod::Delta),
                                                     LimitsMethodName(LimitsMethod::Profile)};
    return choices;
}

const std::vector<std::string>& MeasureChoices() {
    static const std::vector<std::string> choices = {MeasureName(DoseMeasure::Dose),
                                                     MeasureName(DoseMeasure::Concentration),
                                                     MeasureName(DoseMeasure::Time)};
    return choices;
}

std::string LevelsCaption(DoseMeasure measure) {
    return std::string(MeasureOf(measure).prefix) + " levels (%):";
}
