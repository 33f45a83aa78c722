#include "core/lethal_dose_table.h"

#include <cmath>

LethalDoseRow LethalDoseTableRow(const ModelFit& run, int row) {
    const LineEstimate line = SummedLine(run);
    LethalDoseRow r;
    r.percent = kLethalDoseTable[row].percent;
    r.probit = kLethalDoseTable[row].probit;
    r.logDose = LogDoseAt(line, r.probit);
    r.dose = PowerOfTen(r.logDose);
    r.probitVariance = LineValueVariance(line, r.logDose);
    const double spread = line.tValue * std::sqrt(r.probitVariance);
    r.probitLower = r.probit - spread;
    if (r.probitLower < 1) r.probitLower = 0;
    r.probitUpper = r.probit + spread;
    if (r.probitUpper > 10) r.probitUpper = 9.9999;
    r.logLower = r.logUpper = r.logVariance = r.doseLower = r.doseUpper = UnavailableValue();
    if (line.gValue < 1) {
        const LogDoseLimits limits = FiellerLimits(line, r.logDose);
        r.logLower = limits.lower;
        r.logUpper = limits.upper;
        const double upperSpread = (r.logUpper - r.logDose) / kNormalFivePercentPoint;
        r.logVariance = upperSpread * upperSpread;
        r.doseLower = PowerOfTen(r.logLower);
        r.doseUpper = PowerOfTen(r.logUpper);
    }
    for (double* value : {&r.logDose, &r.dose, &r.probitVariance, &r.probitLower, &r.probitUpper,
                          &r.logLower, &r.logUpper, &r.logVariance, &r.doseLower, &r.doseUpper}) {
        *value = AvailableOrNot(*value);
    }
    return r;
}
