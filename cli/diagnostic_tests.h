#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --diagnostic FILE: the single-dose tests of a CSV table judged by the
// scheme of --scheme (the WHO tube test's unless another is named), as a
// text table or, with --summary, the CSV table "Save..." writes. A test the
// reader refuses keeps its row with why, and is named on standard error;
// the status is then 1, as it is for a file or scheme that cannot be read.
int DiagnosticTests(const BatchOptions& options, BatchOutput& output);
