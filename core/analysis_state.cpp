#include "core/analysis_state.h"

#include <cmath>
#include <limits>

namespace {

// Mortality levels of the lethal-dose table and their probits; row 17 is
// probit 9, the dose that kills all but about 3 in 100000.
constexpr double kLethalPercent[kLethalRowsComputed + 1] = {0,  1,  5,  10, 15, 20, 25, 30,   40,
                                                            50, 60, 70, 80, 90, 95, 99, 99.9, 99.996825};
constexpr double kLethalProbit[kLethalRowsComputed + 1] = {
    0, 2.6737, 3.3551, 3.7184, 3.9636, 4.1584, 4.3255, 4.4756, 4.7467,
    5, 5.2533, 5.5244, 5.8416, 6.2816, 6.6449, 7.3263, 8.0902, 8.9994};

// 5 % points of chi-square and two-sided 5 % points of t, by degrees of
// freedom. Data files with up to 20 treatments reach df 18.
constexpr int kCriticalRows = 18;
constexpr double kChiSquareCritical[kCriticalRows + 1] = {
    0,     3.84,  5.99,  7.81,  9.49,  11.07, 12.59, 14.07, 15.51, 16.92,
    18.31, 19.68, 21.03, 22.36, 23.68, 25,    26.3,  27.59, 28.87};
constexpr double kTCritical[kCriticalRows + 1] = {0,    12.71, 4.3,  3.18, 2.78, 2.57, 2.45,
                                                  2.37, 2.31,  2.26, 2.23, 2.2,  2.18, 2.16,
                                                  2.14, 2.13,  2.12, 2.11, 2.1};

}  // namespace

AnalysisState::AnalysisState() {
    for (int row = 1; row <= kLethalRowsComputed; ++row) {
        lethalPercent[row] = kLethalPercent[row];
        lethalProbit[row] = kLethalProbit[row];
    }
    for (int df = 1; df <= kCriticalRows; ++df) {
        chiSquareCritical[df] = kChiSquareCritical[df];
        tCritical[df] = kTCritical[df];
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

double ChiSquareCriticalValue(int df) {
    return df >= 1 && df <= kCriticalRows ? kChiSquareCritical[df] : 0;
}

double TCriticalValue(int df) {
    return df >= 1 && df <= kCriticalRows ? kTCritical[df] : 0;
}
