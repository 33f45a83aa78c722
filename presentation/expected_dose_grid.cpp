#include "presentation/expected_dose_grid.h"

#include "core/lethal_dose_table.h"
#include "core/number_text.h"

ExpectedGridRow ExpectedGridRowOf(const LethalDoseRow& row) {
    // The dose is 10 to the power of the log dose, the very value the
    // results table's summary gives as LD(50) for row 9.
    return {PlainNumberText(row.percent), PlainNumberText(row.logDose), PlainNumberText(row.dose),
            PlainNumberText(row.doseLower), PlainNumberText(row.doseUpper)};
}

std::vector<ExpectedGridRow> ExpectedDoseGridTexts(const ModelFit& run) {
    std::vector<ExpectedGridRow> rows = {
        {"Mortality", "log(Dose)", "Dose", "Dose Lower limit (95%)", "Dose Upper limit (95%)"}};
    for (int u = 0; u < kLethalDoseLevelsListed; ++u)
        rows.push_back(ExpectedGridRowOf(LethalDoseTableRow(run, u)));
    return rows;
}
