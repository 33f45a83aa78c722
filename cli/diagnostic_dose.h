#pragma once

#include "cli/batch_options.h"
#include "cli/batch_output.h"

// --diagnostic-dose REFERENCE: the discriminating dose k x LDp of a
// susceptible strain's data file (--times K, 2 unless given; --ld P, 99
// unless given), by the Run's fit or the one --model, --fit and --natural
// choose: the fit and the dose with its 95 % fiducial limits, or with
// --summary one CSV record. Status 1 when the file cannot be read or its
// line fitted.
int DiagnosticDose(const BatchOptions& options, BatchOutput& output);
