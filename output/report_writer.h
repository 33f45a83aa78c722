#pragma once

#include <string>

#include "core/model_fit.h"
#include "output/save_operation.h"

// The report of a completed Run, from the Run's fit ("-0_output.txt"): head,
// Table 1 with the per-dose results, the control group, the fitted line with its variances, LD50
// (and, where the fiducial limits exist, LD90, the probit-9 dose and g), the sums
// of the last pass, and Tables 2 to 5. Lines end with CR LF.
std::string BuildReport(const ModelFit& run, const std::string& projectTitle, const SaveClock& clock);
