#include "presentation/expected_dose_grid.h"

#include <algorithm>

#include "core/number_text.h"

std::vector<ExpectedGridRow> ExpectedDoseGridTexts(const AnalysisState& s) {
    std::vector<ExpectedGridRow> rows = {
        {"Mortality", "log(Dose)", "Dose", "Dose Lower limit (95%)", "Dose Upper limit (95%)"}};
    const int listed = std::clamp(s.lethalDoseCount, 0, kLethalRowsComputed);
    for (int j = 1; j <= listed; ++j) {
        // The dose is 10 to the power of the log dose, the very value the
        // results table's summary gives as LD(50) for row 9.
        rows.push_back({PlainNumberText(s.lethalPercent[j]), PlainNumberText(s.lethalLogDose[j]),
                        PlainNumberText(s.lethalDose[j]), PlainNumberText(s.lethalDoseLower[j]),
                        PlainNumberText(s.lethalDoseUpper[j])});
    }
    return rows;
}
