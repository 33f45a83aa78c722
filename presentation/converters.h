#pragma once

#include <string>
#include <string_view>

#include "core/model_fit.h"

// The single-value converters of the transformation window: probit to
// mortality, mortality to probit, and mortality to dose and back through the
// probit line of the last Run. Each reads its input box as the number at the
// start of its text (0 when there is none; a number no double holds, such as
// "1e400", is refused as out of range) and gives the texts of its result
// boxes, or the message box that refuses the value.

enum class ConverterRow {
    ProbitToMortality,
    MortalityToProbit,
    MortalityToDose,  // the dose and its log, on the fitted line
    DoseToMortality,  // the mortality and the log of the dose, on the provisional line
};

struct Conversion {
    bool ok = false;
    std::string errorTitle;    // title of the message box that refuses the value
    std::string errorMessage;  // its text
    std::string result;        // what the row gives: a mortality, a probit or a dose
    std::string logDose;       // the log(Dose) box of rows 3 and 4
};

// Converts the text of a row's input box. Rows 3 and 4 read the line of the
// last completed Run from its fit (the Run's fit; before the first Run a fit
// of no data, whose line is 0).
Conversion TransformValue(ConverterRow row, std::string_view inputText, const ModelFit& run);

// Enter in a row's input box presses that row's "Transform" only for a
// non-empty box whose number lies in the row's range: 0 < probit < 10,
// 0 < mortality < 100; any non-empty text for the dose (the button says what
// is wrong with it).
bool EnterTransforms(ConverterRow row, std::string_view inputText);
