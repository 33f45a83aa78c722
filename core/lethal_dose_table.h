#pragma once

#include <array>

#include "core/model_fit.h"

// The lethal-dose table of the main window, the report and the results
// table: 17 mortality levels, each with its probit to four decimals, the
// digits those outputs have always been computed from (not the exact probit
// of the level). The last level is probit 9, the dose that kills all but
// about 3 in 100000.
struct TabledLevel {
    double percent;
    double probit;
};

inline constexpr std::array<TabledLevel, 17> kLethalDoseTable = {{{1, 2.6737},
                                                                  {5, 3.3551},
                                                                  {10, 3.7184},
                                                                  {15, 3.9636},
                                                                  {20, 4.1584},
                                                                  {25, 4.3255},
                                                                  {30, 4.4756},
                                                                  {40, 4.7467},
                                                                  {50, 5},
                                                                  {60, 5.2533},
                                                                  {70, 5.5244},
                                                                  {80, 5.8416},
                                                                  {90, 6.2816},
                                                                  {95, 6.6449},
                                                                  {99, 7.3263},
                                                                  {99.9, 8.0902},
                                                                  {99.996825, 8.9994}}};

// The table lists its first 15 levels (to 99 %); the last two are printed on
// their own lines.
inline constexpr int kLethalDoseLevelsListed = 15;

// The table's row of a mortality level, or -1 for a level it does not hold.
constexpr int LethalDoseTableRowOf(double percent) {
    for (int row = 0; row < static_cast<int>(kLethalDoseTable.size()); ++row) {
        if (kLethalDoseTable[row].percent == percent) return row;
    }
    return -1;
}

// One row of the Run's lethal-dose table, computed when asked from the fit's
// line with the sums of its last pass, as the Run has always computed it: the
// log dose (probit - a) / b and the dose; the variance of the line's value
// there and its 95 % limits, a lower limit below probit 1 written 0 and an
// upper one above 10 written 9.9999; Fieller's limits of the log dose and of
// the dose, with the variance of the log dose read back from the upper limit
// by the normal 1.959964 even where t is larger (unavailable when g is 1 or
// more). A value beyond the range of numbers is unavailable.
struct LethalDoseRow {
    double percent = 0;
    double probit = 0;
    double logDose = 0;
    double dose = 0;
    double probitVariance = 0;
    double probitLower = 0;
    double probitUpper = 0;
    double logLower = 0;
    double logUpper = 0;
    double logVariance = 0;
    double doseLower = 0;
    double doseUpper = 0;
};

// The row of kLethalDoseTable at `row` (from 0) of a classic probit fit.
LethalDoseRow LethalDoseTableRow(const ModelFit& run, int row);
