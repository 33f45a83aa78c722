#pragma once

#include "core/line_estimate.h"

// Comparison of two strains tested with the same insecticide: a field strain
// against a susceptible reference strain, by the lines of one model and fit.

// Why the limits of a lethal-dose ratio are missing; a ratio has a verdict
// (significantly different from the reference or not) only when they are
// Available.
enum class RatioLimits {
    Available,
    SlopesOfOppositeSignOrZero,  // one line rises and the other falls, or one is flat
    GOfOneOrMore,                // g of 1 or more in either Run: a lethal dose is too poorly determined
    // The ratio, or one of its limits or both, lies beyond the range of
    // numbers (see PowerOfTen) and is unavailable; a limit within it is kept.
    BeyondRange,
};

// Above this g a strain's lethal doses are so poorly determined (their own
// fiducial limits wide and lopsided) that limits of a ratio built on the
// normal approximation of its log lethal dose cannot be relied on.
inline constexpr double kUnreliableRatioG = 0.5;

// The ratio of the other strain's lethal dose to the reference's at one
// probit, with its 95 % confidence limits (NaN when not available).
struct LethalDoseRatio {
    double probit = 0;
    double logRatio =
        0;  // log10 of the ratio, also where the ratio itself is beyond the range of numbers
    double ratio = 0;
    double lower = 0;
    double upper = 0;
    RatioLimits limits = RatioLimits::Available;
    bool gOfOneOrMoreInReference = false;
    bool gOfOneOrMoreInOther = false;
    double referenceG = 0;
    double otherG = 0;

    // The ratio and both limits exist, so there is a verdict.
    bool HasVerdict() const { return limits == RatioLimits::Available; }
    // The verdict is that the limits exclude 1: the strains differ at this level.
    bool SignificantlyDifferent() const;
    // The limits exist but a g above kUnreliableRatioG makes them unreliable.
    bool LimitsUnreliable() const;
};

// The multiplier of the ratio's standard error for its 95 % limits: 1.959964
// when the heterogeneity factor multiplies neither line's variances,
// otherwise the t of the line with the fewest degrees of freedom among those
// whose factor is applied (only their variances are estimated from a
// chi-square; the other line's df play no part): under the Run's rule the t
// of the critical-value table, under "always" t on those df in full.
double RatioCriticalValue(const LineEstimate& reference, const LineEstimate& other);

// log10 of the ratio is x(other) - x(reference) at the probit; its variance is
// the sum of the two LogLethalDoseVariance. The limits are
// 10^(log10 ratio -/+ RatioCriticalValue * sqrt(variance)). Two rising lines
// or two falling lines have them; slopes of opposite sign or a slope of 0 have none.
// A ratio or limit beyond the range of numbers is unavailable (BeyondRange),
// never 0 or infinite, so that it can give no verdict. Two lines of one
// model, at the value y of its scale (the probit for the probit).
LethalDoseRatio CompareLethalDoses(const LineEstimate& reference, const LineEstimate& other,
                                   double value);

// The synergism ratio SR = LD(without the synergist) / LD(with it) of one
// population's two lines at the value y of their model's scale: the ratio
// test with the line with the synergist as its reference, so that its limits
// are those of a resistance ratio. Above 1 the synergist made the insecticide
// more toxic.
LethalDoseRatio SynergismRatio(const LineEstimate& without, const LineEstimate& with, double value);

// Whether the two probit lines have the same slope: the Wald chi-square with
// 1 df of (b1 - b2)^2 / (V(b1) + V(b2)), V(b) = h / sxx, against its 5 % point 3.84.
struct ParallelismTest {
    double chiSquare = 0;
    double criticalValue = 0;
    bool parallel = true;
};

ParallelismTest TestParallelism(const LineEstimate& reference, const LineEstimate& other);

// The resistance ratios at LD10, LD50 and LD90 and the parallelism test (of
// two fits: CompareFits). When the lines are not parallel the ratio depends
// on the mortality level.
struct StrainComparison {
    LethalDoseRatio rr10;
    LethalDoseRatio rr50;
    LethalDoseRatio rr90;
    ParallelismTest parallelism;
};
