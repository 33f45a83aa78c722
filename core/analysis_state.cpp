#include "core/analysis_state.h"

#include <cmath>
#include <limits>

#include "core/lethal_dose_table.h"

AnalysisState::AnalysisState() {
    for (int row = 1; row <= kLethalRowsComputed; ++row) {
        lethalPercent[row] = kLethalDoseTable[row - 1].percent;
        lethalProbit[row] = kLethalDoseTable[row - 1].probit;
    }
}

double UnavailableValue() {
    return std::numeric_limits<double>::quiet_NaN();
}

bool IsUnavailable(double value) {
    return std::isnan(value);
}

bool FiducialLimitsAvailable(const AnalysisState& state) {
    return state.runCompleted && state.gValue < 1;
}
