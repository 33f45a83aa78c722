#pragma once

#include <cstddef>
#include <iterator>

#include "presentation/expected_dose_grid.h"
#include "ui/control_names.h"

// The controls of the expected-dose grid window, ExpectedDosesWindow, by
// role: the grid, and its buttons below it left to right. The window makes
// each from its entries here, with its place in twips.
enum class ExpectedControl { Grid, BackToMainWindow, PreviousPage, PrintWindow, End };

using ExpectedControlName = ControlName<ExpectedControl>;

inline constexpr ExpectedControlName kExpectedControls[] = {
    {ExpectedControl::Grid, "Grid1", "", "Expected doses at different mortalities"},
    {ExpectedControl::BackToMainWindow, "cmdMainform", "Backt to Mainform", "Backt to Mainform"},
    {ExpectedControl::PreviousPage, "Command1", "Previous page", "Previous page"},
    {ExpectedControl::PrintWindow, "cmdPrint", "Print", "Print"},
    {ExpectedControl::End, "cmdEnd", "End", "End"},
};
static_assert(InRoleOrder(kExpectedControls), "each role once, in the order of ExpectedControl");

constexpr const ExpectedControlName& Control(ExpectedControl role) {
    return kExpectedControls[static_cast<std::size_t>(role)];
}

// The grid's columns and rows in twips: the headings and the 15 listed
// mortalities. The grid's own frame lies around exactly its cells.
inline constexpr int kExpectedColumnWidths[kExpectedGridColumns] = {2000, 2800, 2800, 3400, 3400};
inline constexpr int kExpectedRows = 16;
inline constexpr int kExpectedRowHeight = 375;
inline constexpr int kExpectedMargin = 180;
inline constexpr int kExpectedGridWidth = 2000 + 2800 + 2800 + 3400 + 3400;
inline constexpr int kExpectedButtonsTop = kExpectedMargin + kExpectedRows * kExpectedRowHeight + 300;
inline constexpr int kExpectedButtonStep = 2400 + 240;
// Four pixels more each way than its places, for the grid's frame.
inline constexpr TwipsRect kExpectedWindowSize = {0, 0, kExpectedGridWidth + 2 * kExpectedMargin,
                                                  kExpectedButtonsTop + 480 + kExpectedMargin};

using ExpectedControlPlace = ControlPlace<ExpectedControl>;
inline constexpr ExpectedControlPlace kExpectedPlaces[] = {
    {ExpectedControl::Grid,
     {kExpectedMargin, kExpectedMargin, kExpectedGridWidth, kExpectedRows* kExpectedRowHeight}},
    {ExpectedControl::BackToMainWindow, {kExpectedMargin, kExpectedButtonsTop, 2400, 480}},
    {ExpectedControl::PreviousPage,
     {kExpectedMargin + kExpectedButtonStep, kExpectedButtonsTop, 2400, 480}},
    {ExpectedControl::PrintWindow,
     {kExpectedMargin + 2 * kExpectedButtonStep, kExpectedButtonsTop, 2400, 480}},
    {ExpectedControl::End, {kExpectedMargin + 3 * kExpectedButtonStep, kExpectedButtonsTop, 2400, 480}},
};
static_assert(InRoleOrder(kExpectedPlaces), "each role once, in the order of ExpectedControl");
static_assert(std::size(kExpectedPlaces) == std::size(kExpectedControls));

constexpr const TwipsRect& PlaceOf(ExpectedControl role) {
    return kExpectedPlaces[static_cast<std::size_t>(role)].place;
}
