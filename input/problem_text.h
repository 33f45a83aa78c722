#pragma once

#include <string>

#include "core/dose_row.h"

// The words of the problems the readers and Run find in the numbers of a
// dataset; the core gives them as values.

// What follows the quoted value in a message about a number out of range
// (NumberProblem::OutOfRange).
inline constexpr const char* kOutOfRangeWords =
    "is out of range: too large or too close to 0 to compute with.";

// The words of a dataset's fault, as Run, the data files' reader and the
// fits say it: "Row 3: more dead (52) than tested (50)." ("Row 0 (control):
// ..." for the control), the values in plain number text.
std::string DatasetProblemText(const DatasetProblem& problem);
