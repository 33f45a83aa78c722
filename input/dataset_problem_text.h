#pragma once

#include <string>

#include "core/dose_row.h"

// The words of a dataset's fault, as Run, the data files' reader and the
// fits say it: "Row 3: more dead (52) than tested (50)." ("Row 0 (control):
// ..." for the control), the values in plain number text.
std::string DatasetProblemText(const DatasetProblem& problem);
