#include "output/save_operation.h"

// Placeholder until the file writers land: saves nothing and says so.
SaveClock SystemClockTexts() { return {}; }

bool SaveNeedsDialogs(const AnalysisState& state) { return state.dataFromFile != "Yes"; }

SaveResult SaveOutput(AnalysisState& state, const SaveRequest& request) {
    (void)request;
    SaveResult result;
    if (!state.runCompleted) {
        result.status = SaveStatus::NotRun;
        result.message = "Run the analysis first.";
        return result;
    }
    result.status = SaveStatus::Failed;
    result.message = "Saving is not available yet.";
    return result;
}
