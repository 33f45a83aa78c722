#include "core/strain_comparison.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNormalT = 1.959964;  // two-sided 5 % point of the normal distribution
constexpr int kLastCriticalDf = 18;    // the critical-value tables end here

double LogLethalDose(const AnalysisState& s, double probit) {
    return (probit - s.interceptA) / s.slopeB;
}

// Heterogeneous data take h = chi-square / df, which is then above 1.
bool Heterogeneous(const AnalysisState& s) { return s.heterogeneityFactor > 1; }

}  // namespace

double LogLethalDoseVariance(const AnalysisState& s, double probit) {
    const double x = LogLethalDose(s, probit);
    const double xBar = s.snwx / s.snw;
    const double b = s.slopeB;
    return s.heterogeneityFactor * (1 / s.snw + (x - xBar) * (x - xBar) / s.sxx) / (b * b);
}

bool LethalDoseRatio::SignificantlyDifferent() const {
    return limits == RatioLimits::Available && (lower > 1 || upper < 1);
}

bool LethalDoseRatio::LimitsUnreliable() const {
    return limits == RatioLimits::Available &&
           (referenceG > kUnreliableRatioG || otherG > kUnreliableRatioG);
}

double RatioCriticalValue(const AnalysisState& reference, const AnalysisState& other) {
    int df = kLastCriticalDf;
    bool estimated = false;
    for (const AnalysisState* strain : {&reference, &other}) {
        if (!Heterogeneous(*strain)) continue;
        estimated = true;
        df = std::min(df, strain->degreesOfFreedom);
    }
    if (!estimated) return kNormalT;
    return reference.tCritical[std::max(df, 0)];
}

LethalDoseRatio CompareLethalDoses(const AnalysisState& reference, const AnalysisState& other,
                                   double probit) {
    LethalDoseRatio result;
    result.probit = probit;
    const double logRatio = LogLethalDose(other, probit) - LogLethalDose(reference, probit);
    result.ratio = std::pow(10.0, logRatio);
    result.gOfOneOrMoreInReference = !(reference.gValue < 1);
    result.gOfOneOrMoreInOther = !(other.gValue < 1);
    result.referenceG = reference.gValue;
    result.otherG = other.gValue;
    const bool bothRise = reference.slopeB > 0 && other.slopeB > 0;
    const bool bothFall = reference.slopeB < 0 && other.slopeB < 0;
    if (!bothRise && !bothFall) {
        result.limits = RatioLimits::SlopesOfOppositeSignOrZero;
    } else if (result.gOfOneOrMoreInReference || result.gOfOneOrMoreInOther) {
        result.limits = RatioLimits::GOfOneOrMore;
    }
    if (result.limits != RatioLimits::Available) {
        result.lower = result.upper = UnavailableValue();
        return result;
    }
    const double variance =
        LogLethalDoseVariance(other, probit) + LogLethalDoseVariance(reference, probit);
    const double spread = RatioCriticalValue(reference, other) * std::sqrt(variance);
    result.lower = std::pow(10.0, logRatio - spread);
    result.upper = std::pow(10.0, logRatio + spread);
    return result;
}

ParallelismTest TestParallelism(const AnalysisState& reference, const AnalysisState& other) {
    ParallelismTest test;
    const double difference = reference.slopeB - other.slopeB;
    const double variance = reference.heterogeneityFactor / reference.sxx +
                            other.heterogeneityFactor / other.sxx;
    test.chiSquare = difference * difference / variance;
    test.criticalValue = reference.chiSquareCritical[1];
    test.parallel = test.chiSquare <= test.criticalValue;
    return test;
}

StrainComparison CompareStrains(const AnalysisState& reference, const AnalysisState& other) {
    StrainComparison comparison;
    comparison.rr10 = CompareLethalDoses(reference, other, reference.lethalProbit[kLethalRowLD10]);
    comparison.rr50 = CompareLethalDoses(reference, other, reference.lethalProbit[kLethalRowLD50]);
    comparison.rr90 = CompareLethalDoses(reference, other, reference.lethalProbit[kLethalRowLD90]);
    comparison.parallelism = TestParallelism(reference, other);
    return comparison;
}
