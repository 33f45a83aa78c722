#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --compare: each file against the reference, as text or, with --summary, as
// one table, by the Run's fit or the chosen one; with --tests (or as the
// text's end, for two files or more) the tests across them all. A reference
// that cannot be analysed, or its line fitted, stops the comparison. Gives
// the exit status.
int CompareEach(const BatchOptions& options, BatchOutput& output);
