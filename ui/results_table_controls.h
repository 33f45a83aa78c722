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

// A column: its heading label's object name and caption, what a screen
// reader calls its boxes before the row ("Dose, row 3"), and where its boxes
// and heading stand in twips, from the left of the rows (the rows' headings
// "C", "1" ... take the first kRowHeadingWidth).
struct TableColumnName {
    TableColumn column;
    const char* headingName;
    const char* heading;
    const char* spokenName;
    int left;
    int width;
};

inline constexpr TableColumnName kTableColumns[] = {
    {TableColumn::Dose, "Label2", "Dose", "Dose", 510, 1680},
    {TableColumn::LogDose, "Label22", "log(D)", "Log dose", 2250, 2160},
    {TableColumn::SampleSize, "Label3", "n", "Number tested", 4470, 1020},
    {TableColumn::DeadCount, "Label4", "r", "Number dead", 5550, 1020},
    {TableColumn::Mortality, "Label6", "M", "Mortality (%)", 6630, 1140},
    {TableColumn::CorrectedMortality, "Label7", "M'", "Corrected mortality (%)", 7830, 1140},
    {TableColumn::Probit, "Label5", "probit", "Probit", 9030, 1260},
    {TableColumn::ExpectedProbit, "Label23", "Expected probit", "Expected probit", 10350, 1620},
    {TableColumn::ProbitLower, "Label14", "lower", "Lower 95% fiducial limit of probit", 12030, 1560},
    {TableColumn::ProbitUpper, "Label15", "upper", "Upper 95% fiducial limit of probit", 13650, 1560},
};

constexpr bool ColumnsInOrder() {
    for (std::size_t i = 0; i < std::size(kTableColumns); ++i) {
        if (static_cast<std::size_t>(kTableColumns[i].column) != i) return false;
    }
    return std::size(kTableColumns) == static_cast<std::size_t>(TableColumn::ProbitUpper) + 1;
}
static_assert(ColumnsInOrder(), "each column once, in the order of TableColumn");

constexpr const TableColumnName& ColumnOf(TableColumn column) {
    return kTableColumns[static_cast<std::size_t>(column)];
}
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

// The window's places in twips: the summary on top, the headings, the rows
// (scrolling past the tenth when a data file has more used doses) and the
// buttons below, left to right. The rows are kTableRowPitch apart, each box
// kTableBoxHeight high; a column's heading stands above its boxes.
inline constexpr int kTableMargin = 180;
inline constexpr int kTableWidth = 15840;
inline constexpr int kTableRowPitch = 375;
inline constexpr int kTableBoxHeight = 345;
inline constexpr int kRowHeadingWidth = 450;
inline constexpr int kTableHeadingTop = kTableMargin + 2940 + 180;
inline constexpr int kTableColumnHeadingTop = kTableHeadingTop + 300;
inline constexpr int kTableHeadingHeight = 270;
inline constexpr int kTableRowsTop = kTableHeadingTop + 600;
inline constexpr int kTableButtonsTop =
    kTableRowsTop + (kResultsTableFixedRows + 1) * kTableRowPitch + 60 + 180;
inline constexpr int kTableButtonWidth = 2520;
inline constexpr int kTableButtonStep = kTableButtonWidth + 144;
inline constexpr TwipsRect kTableWindowSize = {0, 0, kTableWidth + 2 * kTableMargin,
                                               kTableButtonsTop + 480 + kTableMargin};

using TableControlPlace = ControlPlace<TableControl>;
inline constexpr TableControlPlace kTablePlaces[] = {
    {TableControl::Summary, {kTableMargin, kTableMargin, kTableWidth, 2940}},
    {TableControl::LimitsHeading,
     {kTableMargin + ColumnOf(TableColumn::ProbitLower).left, kTableHeadingTop,
      ColumnOf(TableColumn::ProbitUpper).left + ColumnOf(TableColumn::ProbitUpper).width -
          ColumnOf(TableColumn::ProbitLower).left,
      kTableHeadingHeight}},
    {TableControl::Rows,
     {kTableMargin, kTableRowsTop, kTableWidth, kTableButtonsTop - 180 - kTableRowsTop}},
    {TableControl::Save, {kTableMargin, kTableButtonsTop, kTableButtonWidth, 480}},
    {TableControl::BackToMainWindow,
     {kTableMargin + kTableButtonStep, kTableButtonsTop, kTableButtonWidth, 480}},
    {TableControl::ExpectedValues,
     {kTableMargin + 2 * kTableButtonStep, kTableButtonsTop, kTableButtonWidth, 480}},
    {TableControl::PrintWindow,
     {kTableMargin + 3 * kTableButtonStep, kTableButtonsTop, kTableButtonWidth, 480}},
    {TableControl::Transformation,
     {kTableMargin + 4 * kTableButtonStep, kTableButtonsTop, kTableButtonWidth, 480}},
    {TableControl::Quit,
     {kTableMargin + 5 * kTableButtonStep, kTableButtonsTop, kTableButtonWidth, 480}},
};
static_assert(InRoleOrder(kTablePlaces), "each role once, in the order of TableControl");
static_assert(std::size(kTablePlaces) == std::size(kTableControls));

constexpr const TwipsRect& PlaceOf(TableControl role) {
    return kTablePlaces[static_cast<std::size_t>(role)].place;
}
