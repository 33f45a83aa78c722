#pragma once

#include <cstddef>
#include <iterator>

#include "presentation/converters.h"
#include "ui/control_names.h"

// The controls of the converters window, ConvertersWindow, by role, with
// their places in twips. The window makes each from its entries here.

// A label and the box it names, or a button: the object name, the caption
// (a label's) and the name a screen reader gives it (a box's or button's).
struct ConverterPart {
    const char* objectName;
    const char* text;
};

// One converter, a line of the window: the value typed left, its
// "Transform", the result right and, for the rows on the probit line, the
// result's log(Dose). Which boxes a refused value clears, too.
struct ConverterLine {
    ConverterRow row;
    ConverterPart inputLabel;
    ConverterPart input;
    ConverterPart button;
    ConverterPart resultLabel;
    ConverterPart result;
    ConverterPart logDoseLabel;  // empty names for the rows without one
    ConverterPart logDose;
    bool refusalClearsResult;
};

inline constexpr ConverterLine kConverterLines[] = {
    {.row = ConverterRow::ProbitToMortality,
     .inputLabel = {"lblProbit", "Probit"},
     .input = {"txtProbit", "Probit to transform"},
     .button = {"cmdProbitToMortality", "Transform probit to mortality"},
     .resultLabel = {"lblMortality", "Mortality (%)"},
     .result = {"txtMortality", "Mortality (%) of the probit"},
     .logDoseLabel = {"", ""},
     .logDose = {"", ""},
     .refusalClearsResult = true},
    {.row = ConverterRow::MortalityToProbit,
     .inputLabel = {"lblMortality2", "Mortality (%)"},
     .input = {"txtMortality2", "Mortality (%) to transform to probit"},
     .button = {"cmdTransform2", "Transform mortality to probit"},
     .resultLabel = {"lblProbit2", "Probit"},
     .result = {"txtProbit2", "Probit of the mortality"},
     .logDoseLabel = {"", ""},
     .logDose = {"", ""},
     .refusalClearsResult = true},
    {.row = ConverterRow::MortalityToDose,
     .inputLabel = {"lblMort2", "Mortality (%)"},
     .input = {"txtMort2", "Mortality (%) to transform to dose"},
     .button = {"Command1", "Transform mortality to dose"},
     .resultLabel = {"lblDose", "Dose"},
     .result = {"txtDose", "Dose of the mortality"},
     .logDoseLabel = {"lblLogDose2", "log(Dose)"},
     .logDose = {"Text2", "log(Dose) of the mortality"},
     .refusalClearsResult = false},
    {.row = ConverterRow::DoseToMortality,
     .inputLabel = {"lblDose2", "Dose"},
     .input = {"txtDose2", "Dose to transform to mortality"},
     .button = {"Command2", "Transform dose to mortality"},
     .resultLabel = {"lblSpecMortality", "Mortality (%)"},
     .result = {"txtSpecMortality", "Mortality (%) of the dose"},
     .logDoseLabel = {"lblLogDose1", "log(Dose)"},
     .logDose = {"Text1", "log(Dose) of the dose"},
     .refusalClearsResult = true},
};

// Where the parts of a line stand, left to right, in twips: the lines are
// kConverterPitch apart from kConverterFirstTop, each part kConverterHeight
// high. Narrow enough for a screen 1280 pixels wide with the window's frame.
struct ConverterColumn {
    int left;
    int width;
};
inline constexpr int kConverterMargin = 180;
inline constexpr int kConverterFirstTop = 1800;
inline constexpr int kConverterPitch = 1050;
inline constexpr int kConverterHeight = 600;
inline constexpr ConverterColumn kInputLabelColumn = {kConverterMargin, 2625};
inline constexpr ConverterColumn kInputColumn = {2970, 2250};
inline constexpr ConverterColumn kButtonColumn = {5370, 2025};
inline constexpr ConverterColumn kResultLabelColumn = {7500, 2625};
inline constexpr ConverterColumn kResultColumn = {10290, 2850};
inline constexpr ConverterColumn kLogDoseLabelColumn = {13290, 2100};
inline constexpr ConverterColumn kLogDoseColumn = {15555, 2700};
inline constexpr int kConvertersRight = kLogDoseColumn.left + kLogDoseColumn.width;

constexpr TwipsRect ConverterPlace(const ConverterColumn& column, int line) {
    return {column.left, kConverterFirstTop + line * kConverterPitch, column.width, kConverterHeight};
}

// The window's other controls: the note on top, the buttons below the lines
// left to right, and the disabled bootstrap button across the foot.
enum class ConvertersControl { Note, MainForm, ProbitTable, End, Bootstrap };

using ConvertersControlName = ControlName<ConvertersControl>;

inline constexpr ConvertersControlName kConvertersControls[] = {
    {ConvertersControl::Note, "Label7",
     "There might be minor differences due to the forward and backward transformation."},
    {ConvertersControl::MainForm, "cmdMainform", "Main form", "Main form"},
    {ConvertersControl::ProbitTable, "cmdChiProbit", "Mort-Probit", "Mort-Probit"},
    {ConvertersControl::End, "cmdEnd", "End", "End"},
    {ConvertersControl::Bootstrap, "cmdTransformGeneralBootMortalityToProbit",
     "Transform bootstrap \"corrected mortalities\" to probit",
     "Transform bootstrap corrected mortalities to probit"},
};
static_assert(InRoleOrder(kConvertersControls), "each role once, in the order of ConvertersControl");

constexpr const ConvertersControlName& Control(ConvertersControl role) {
    return kConvertersControls[static_cast<std::size_t>(role)];
}

inline constexpr int kConverterButtonsTop = kConverterFirstTop + 4 * kConverterPitch + 150;
inline constexpr int kConverterBootstrapTop = kConverterButtonsTop + 675 + 255;
inline constexpr TwipsRect kConvertersWindowSize = {0, 0, kConvertersRight + kConverterMargin,
                                                    kConverterBootstrapTop + 750 + kConverterMargin};

using ConvertersControlPlace = ControlPlace<ConvertersControl>;
inline constexpr ConvertersControlPlace kConvertersPlaces[] = {
    {ConvertersControl::Note,
     {kResultColumn.left, kConverterMargin, kConvertersRight - kResultColumn.left, 1440}},
    {ConvertersControl::MainForm, {kConverterMargin, kConverterButtonsTop, 2700, 675}},
    {ConvertersControl::ProbitTable, {kConverterMargin + 2880, kConverterButtonsTop, 2700, 675}},
    {ConvertersControl::End, {kConverterMargin + 2 * 2880, kConverterButtonsTop, 2700, 675}},
    {ConvertersControl::Bootstrap,
     {kConverterMargin, kConverterBootstrapTop, kConvertersRight - kConverterMargin, 750}},
};
static_assert(InRoleOrder(kConvertersPlaces), "each role once, in the order of ConvertersControl");
static_assert(std::size(kConvertersPlaces) == std::size(kConvertersControls));

constexpr const TwipsRect& PlaceOf(ConvertersControl role) {
    return kConvertersPlaces[static_cast<std::size_t>(role)].place;
}
