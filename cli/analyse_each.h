#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// Each file analysed, summarised and saved beside the data file (unless
// --no-files), several at a time, printed in the order of the files. A file
// whose output files an earlier file of the call writes is summarised but
// not saved, so neither set of files silently replaces the other. With a
// chosen fit, each file's line by it, and no file saved. Gives the exit
// status.
int AnalyseEach(const BatchOptions& options, BatchOutput& output);
