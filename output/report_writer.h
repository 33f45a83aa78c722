#pragma once

#include <string>

#include "core/analysis_state.h"
#include "output/save_operation.h"

// The report of the last completed Run ("-0_output.txt"): head, Table 1 with the
// per-dose results, the control group, the fitted line with its variances, LD50
// (and, where the fiducial limits exist, LD90, the probit-9 dose and g), the sums
// of the last pass, and Tables 2 to 5. Lines end with CR LF.
std::string BuildReport(const AnalysisState& state, const std::string& projectTitle,
                        const SaveClock& clock);
