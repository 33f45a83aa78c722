#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --xlsx OUT: the lines, lethal doses, ratios, tests and rows of the call's
// datasets (the reference first with --compare) as a workbook, and with
// --csv-sheets each sheet as CSV beside it, all written whole or none and
// never over a data file or the table of the call. False when not written
// (the message says why).
bool WriteCallWorkbook(const BatchOptions& options, BatchOutput& output);
