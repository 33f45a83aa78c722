#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --summary: one table row per file, by the Run's fit or the chosen one; a
// refused file keeps its row. Gives the exit status.
int SummariseEach(const BatchOptions& options, BatchOutput& output);
