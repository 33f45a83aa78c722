#include "webpage/convention_requests.h"

#include "core/response_model.h"
#include "presentation/compare_strains.h"
#include "presentation/convention_choices.h"
#include "webpage/json_text.h"
#include "webpage/request_fields.h"

namespace {

constexpr DoseMeasure kMeasures[] = {DoseMeasure::Dose, DoseMeasure::Concentration, DoseMeasure::Time};

}  // namespace

std::string DoseLevelCaption(DoseMeasure measure) {
    return std::string(MeasureOf(measure).prefix) + " level (%):";
}

std::string ConventionChoicesJson() {
    std::vector<std::string> levels;
    std::vector<std::string> level;
    for (DoseMeasure measure : kMeasures) {
        levels.push_back(LevelsCaption(measure));
        level.push_back(DoseLevelCaption(measure));
    }
    return JsonObject()
        .Raw("captions", JsonStringArray({kHeterogeneityCaption, kLimitsCaption, kMeasureCaption}))
        .Raw("heterogeneity", JsonStringArray(HeterogeneityChoices()))
        .Raw("limits", JsonStringArray(LimitsChoices()))
        .Raw("measures", JsonStringArray(MeasureChoices()))
        .Raw("models", JsonStringArray(CompareModelChoices()))
        .Raw("fits", JsonStringArray(CompareFitChoices()))
        .Raw("levelsCaptions", JsonStringArray(levels))
        .Raw("levelCaptions", JsonStringArray(level))
        .Done();
}

std::optional<int> ChoiceIn(std::string_view field, int count) {
    const int index = IntegerOf(field);
    if (index < 0 || index >= count) return std::nullopt;
    return index;
}

std::optional<FitChoice> DoseFitChoiceOf(const std::vector<std::string>& fields, std::size_t first) {
    const std::optional<int> model =
        ChoiceIn(FieldAt(fields, first), static_cast<int>(ResponseModels().size()));
    const std::optional<int> fit =
        ChoiceIn(FieldAt(fields, first + 1), static_cast<int>(CompareFitChoices().size()));
    const std::optional<int> rule =
        ChoiceIn(FieldAt(fields, first + 2), static_cast<int>(HeterogeneityChoices().size()));
    const std::optional<int> limits =
        ChoiceIn(FieldAt(fields, first + 3), static_cast<int>(LimitsChoices().size()));
    if (!model || !fit || !rule || !limits) return std::nullopt;
    FitChoice choice = FitChoiceOf(static_cast<ResponseModel>(*model), static_cast<CompareFit>(*fit));
    choice.heterogeneity = static_cast<ApplyHeterogeneity>(*rule);
    choice.limits = static_cast<LimitsMethod>(*limits);
    return choice;
}
