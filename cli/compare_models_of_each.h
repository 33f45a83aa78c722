#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --models: the three models of each file fitted by maximum likelihood over
// the same rows, side by side, as text or, with --summary, as one table.
// Gives the exit status.
int CompareModelsOfEach(const BatchOptions& options, BatchOutput& output);
