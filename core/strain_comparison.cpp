#include "core/strain_comparison.h"

#include <algorithm>
#include <cmath>

#include "core/lethal_levels.h"

bool LethalDoseRatio::SignificantlyDifferent() const {
    return HasVerdict() && (lower > 1 || upper < 1);
}

bool LethalDoseRatio::LimitsUnreliable() const {
    // CompareLethalDoses withholds the limits once g reaches 1, so for its results this marks a g
    // above 0.5 and below 1.
    return limits == RatioLimits::Available &&
           (referenceG > kUnreliableRatioG || otherG > kUnreliableRatioG);
}

double RatioCriticalValue(const LineEstimate& reference, const LineEstimate& other) {
    const LineEstimate* fewest = nullptr;
    for (const LineEstimate* strain : {&reference, &other}) {
        if (!strain->Heterogeneous()) continue;
        if (!fewest || strain->degreesOfFreedom < fewest->degreesOfFreedom) fewest = strain;
    }
    return fewest ? fewest->tValue : kNormalFivePercentPoint;
}

LethalDoseRatio CompareLethalDoses(const LineEstimate& reference, const LineEstimate& other,
                                   double value) {
    LethalDoseRatio result;
    result.probit = value;
    const double logRatio = LogDoseAt(other, value) - LogDoseAt(reference, value);
    result.logRatio = logRatio;
    result.ratio = PowerOfTen(logRatio);
    result.gOfOneOrMoreInReference = !(reference.gValue < 1);
    result.gOfOneOrMoreInOther = !(other.gValue < 1);
    result.referenceG = reference.gValue;
    result.otherG = other.gValue;
    const bool bothRise = reference.slopeB > 0 && other.slopeB > 0;
    const bool bothFall = reference.slopeB < 0 && other.slopeB < 0;
    if (!bothRise && !bothFall) {
        result.limits = RatioLimits::SlopesOfOppositeSignOrZero;
    } else if (IsUnavailable(result.ratio)) {
        result.limits = RatioLimits::BeyondRange;
    } else if (result.gOfOneOrMoreInReference || result.gOfOneOrMoreInOther) {
        result.limits = RatioLimits::GOfOneOrMore;
    }
    if (result.limits != RatioLimits::Available) {
        result.lower = result.upper = UnavailableValue();
        return result;
    }
    const double variance =
        LogLethalDoseVariance(other, value) + LogLethalDoseVariance(reference, value);
    const double spread = RatioCriticalValue(reference, other) * std::sqrt(variance);
    result.lower = PowerOfTen(logRatio - spread);
    result.upper = PowerOfTen(logRatio + spread);
    if (IsUnavailable(result.lower) || IsUnavailable(result.upper))
        result.limits = RatioLimits::BeyondRange;
    return result;
}

LethalDoseRatio SynergismRatio(const LineEstimate& without, const LineEstimate& with, double value) {
    return CompareLethalDoses(with, without, value);
}

ParallelismTest TestParallelism(const LineEstimate& reference, const LineEstimate& other) {
    ParallelismTest test;
    const double difference = reference.slopeB - other.slopeB;
    const double variance =
        reference.heterogeneityFactor / reference.sxx + other.heterogeneityFactor / other.sxx;
    test.chiSquare = difference * difference / variance;
    test.criticalValue = ChiSquareCriticalValue(1);
    test.parallel = test.chiSquare <= test.criticalValue;
    return test;
}
