#pragma once

#include <cstddef>
#include <iterator>

#include "presentation/results_table.h"
#include "ui/control_names.h"

// The controls of the results table window, ResultsTableWindow, by role. The
// window makes each from its entry here; the columns of its rows come from
// kTableColumns.

// The ten columns of the table, left to right.
enum class TableColumn {
    Dose,
    LogDose,
    SampleSize,
    DeadCount,
    Mortality,
    CorrectedMortality,
    Probit,
    ExpectedProbit,
    ProbitLower,
    ProbitUpper,
};

// A column: its heading label's object name and caption, and what a screen
// reader calls its boxes before the row ("Dose, row 3").
struct TableColumnName {
    TableColumn column;
    const char* headingName;
    const char* heading;
    const char* spokenName;
};

inline constexpr TableColumnName kTableColumns[] = {
    {TableColumn::Dose, "Label2", "Dose", "Dose"},
    {TableColumn::LogDose, "Label22", "log(D)", "Log dose"},
    {TableColumn::SampleSize, "Label3", "n", "Number tested"},
    {TableColumn::DeadCount, "Label4", "r", "Number dead"},
    {TableColumn::Mortality, "Label6", "M", "Mortality (%)"},
    {TableColumn::CorrectedMortality, "Label7", "M'", "Corrected mortality (%)"},
    {TableColumn::Probit, "Label5", "probit", "Probit"},
    {TableColumn::ExpectedProbit, "Label23", "Expected probit", "Expected probit"},
    {TableColumn::ProbitLower, "Label14", "lower", "Lower 95% fiducial limit of probit"},
    {TableColumn::ProbitUpper, "Label15", "upper", "Upper 95% fiducial limit of probit"},
};

constexpr bool ColumnsInOrder() {
    for (std::size_t i = 0; i < std::size(kTableColumns); ++i) {
        if (static_cast<std::size_t>(kTableColumns[i].column) != i) return false;
    }
    return std::size(kTableColumns) == static_cast<std::size_t>(TableColumn::ProbitUpper) + 1;
}
static_assert(ColumnsInOrder(), "each column once, in the order of TableColumn");
static_assert(std::size(kTableColumns) == kResultsTableColumns,
              "the presentation's cells, column for column");

// The other controls: the summary above the table, the heading over the two
// limit columns, the scrolling rows, and the buttons below, left to right.
enum class TableControl {
    Summary,
    LimitsHeading,
    Rows,
    Save,
    BackToMainWindow,
    ExpectedValues,
    PrintWindow,
    Transformation,
    Quit,
};

using TableControlName = ControlName<TableControl>;

inline constexpr TableControlName kTableControls[] = {
    {TableControl::Summary, "Label25", "", "", "Summary of the probit analysis"},
    {TableControl::LimitsHeading, "Label13", "95% fiducial limits of probit"},
    {TableControl::Rows, "tableArea", "", "Results of each dose"},
    {TableControl::Save, "Command4", "Save", "Save"},
    {TableControl::BackToMainWindow, "Command1", "Mainform", "Mainform"},
    {TableControl::ExpectedValues, "Command5", "Expected values", "Expected values"},
    {TableControl::PrintWindow, "Command3", "Print", "Print"},
    {TableControl::Transformation, "cmdTransform", "Transformation", "Transformation"},
    {TableControl::Quit, "Command2", "Quit", "Quit"},
};
static_assert(InRoleOrder(kTableControls), "each role once, in the order of TableControl");
static_assert(std::size(kTableControls) == static_cast<std::size_t>(TableControl::Quit) + 1);

constexpr const TableControlName& Control(TableControl role) {
    return kTableControls[static_cast<std::size_t>(role)];
}
