#pragma once

#include <cstddef>
#include <iterator>

#include "ui/control_names.h"

// The controls of the window "Large graphs", LargeGraphsWindow, by role: the
// chart, and the row of buttons below it left to right. The window makes
// each from its entries here, with its place in twips.
enum class LargeGraphsControl {
    Chart,
    Mortality,
    Probit,
    ProbitLimits,
    LogDoseLimits,
    ProbitAtFive,
    BackToMainWindow,
    PrintWindow,
    Quit,
};

using LargeGraphsControlName = ControlName<LargeGraphsControl>;

inline constexpr LargeGraphsControlName kLargeGraphsControls[] = {
    {LargeGraphsControl::Chart, "Chart1"},
    {LargeGraphsControl::Mortality, "Command1", "Mortality", "Mortality chart"},
    {LargeGraphsControl::Probit, "Command2", "Probit", "Probit chart"},
    {LargeGraphsControl::ProbitLimits, "cmdFL", "Fiducial limits of probit for each log(LDx)",
     "Fiducial limits of probit for each log(LDx)"},
    {LargeGraphsControl::LogDoseLimits, "cmdFLofLogDose", "Fiducial limits of log(LDx)",
     "Fiducial limits of log(LDx)"},
    {LargeGraphsControl::ProbitAtFive, "Command3", "Probit plot with line probit = 5",
     "Probit plot with line probit = 5"},
    {LargeGraphsControl::BackToMainWindow, "Command4", "M", "Back to the main window"},
    {LargeGraphsControl::PrintWindow, "Command6", "P", "Print this window"},
    {LargeGraphsControl::Quit, "Command5", "Q", "Quit"},
};
static_assert(InRoleOrder(kLargeGraphsControls), "each role once, in the order of LargeGraphsControl");

constexpr const LargeGraphsControlName& Control(LargeGraphsControl role) {
    return kLargeGraphsControls[static_cast<std::size_t>(role)];
}

inline constexpr TwipsRect kLargeGraphsWindowSize = {0, 0, 16305, 10440};
inline constexpr int kLargeGraphsButtonsTop = 9840;
inline constexpr int kLargeGraphsButtonHeight = 495;

using LargeGraphsControlPlace = ControlPlace<LargeGraphsControl>;
inline constexpr LargeGraphsControlPlace kLargeGraphsPlaces[] = {
    {LargeGraphsControl::Chart, {195, 195, 15945, 9510}},
    {LargeGraphsControl::Mortality, {120, kLargeGraphsButtonsTop, 1455, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::Probit, {1680, kLargeGraphsButtonsTop, 1095, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::ProbitLimits, {2880, kLargeGraphsButtonsTop, 4575, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::LogDoseLimits, {7560, kLargeGraphsButtonsTop, 3255, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::ProbitAtFive, {10920, kLargeGraphsButtonsTop, 3495, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::BackToMainWindow,
     {14520, kLargeGraphsButtonsTop, 495, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::PrintWindow, {15120, kLargeGraphsButtonsTop, 495, kLargeGraphsButtonHeight}},
    {LargeGraphsControl::Quit, {15720, kLargeGraphsButtonsTop, 495, kLargeGraphsButtonHeight}},
};
static_assert(InRoleOrder(kLargeGraphsPlaces), "each role once, in the order of LargeGraphsControl");
static_assert(std::size(kLargeGraphsPlaces) == std::size(kLargeGraphsControls));

constexpr const TwipsRect& PlaceOf(LargeGraphsControl role) {
    return kLargeGraphsPlaces[static_cast<std::size_t>(role)].place;
}
