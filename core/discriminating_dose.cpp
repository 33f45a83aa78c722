#include "core/discriminating_dose.h"

#include <limits>

DiscriminatingDose DiscriminatingDoseOf(const ModelFit& fit, double percent, double times) {
    DiscriminatingDose result;
    result.times = times;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (!fit.Fitted() || !(percent > 0 && percent < 100) ||
        !(times > 0 && times <= kMostDiscriminatingTimes)) {
        result.lethalDose.percent = percent;
        result.lethalDose.dose = result.lethalDose.lower = result.lethalDose.upper = kNaN;
        result.dose = result.lower = result.upper = kNaN;
        return result;
    }
    result.lethalDose = FitLethalDoseAt(fit, percent);
    result.dose = times * result.lethalDose.dose;
    result.lower = times * result.lethalDose.lower;
    result.upper = times * result.lethalDose.upper;
    return result;
}
