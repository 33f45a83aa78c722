#include "presentation/lethal_dose_levels.h"

#include "core/lethal_levels.h"
#include "core/number_text.h"
#include "output/status_text.h"

LethalDoseLevelTable LethalDoseLevelTexts(const ModelFit& run, std::string_view levelsText) {
    LethalDoseLevelTable table;
    const LethalLevels levels = ParseLethalLevels(levelsText);
    if (!levels.Ok()) {
        table.problem = LethalLevelsProblemText(levels);
        return table;
    }
    const bool limits = FiducialLimitsAvailable(run);
    for (double percent : levels.percents) {
        const LethalDoseAtLevel at = FitLethalDoseAt(run, percent);
        table.rows.push_back({.level = LethalLevelName(percent),
                              .dose = PlainNumberText(at.dose),
                              .lower = limits ? PlainNumberText(at.lower) : kUnavailableText,
                              .upper = limits ? PlainNumberText(at.upper) : kUnavailableText});
    }
    return table;
}
