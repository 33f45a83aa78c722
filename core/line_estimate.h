#pragma once

#include "core/conventions.h"
#include "core/critical_values.h"
#include "core/unavailable.h"

// A fitted dose-response line as its fiducial limits, the ratios of its
// lethal doses and the test of parallelism use it, whatever model and fit
// gave it: the line y = a + b x (x = log10 dose, y on the model's scale), what
// the data say about a and b, and the heterogeneity factor h, the t and the g
// of its limits.
//
// What the data say about the line is held as the weighted sums of the
// classic fit, snw, snwx and sxx: the variance of the line's value at x is
// h (1 / snw + (x - xBar)^2 / sxx), xBar = snwx / snw. For the classic fit
// they are the sums of its last pass. Any covariance V of (a, b) can be put
// so (LineEstimateOfCovariance), since var(a + b x) = V_aa + 2 x V_ab +
// x^2 V_bb is the same quadratic in x; so one set of formulas serves every
// fit, and the classic probit fit's results stay exactly those of its Run.
struct LineEstimate {
    double interceptA = 0;
    double slopeB = 0;
    double snw = 0;
    double snwx = 0;
    double sxx = 0;
    int degreesOfFreedom = 0;
    double heterogeneityFactor = 1;  // h: 1, or chi-square / df where the rule applies it
    double tValue = 0;
    double gValue = 0;
    // The chi-square exceeds the 5 % point of the program's table for df,
    // whether or not the rule applied h.
    bool chiSquareSignificant = false;

    // The heterogeneity factor multiplies the variances: h is above 1 (under
    // the Run's rule, because the chi-square is significant).
    bool Heterogeneous() const { return heterogeneityFactor > 1; }
    double XBar() const { return snwx / snw; }
};

// The line a, b with the covariance of (a, b) as a likelihood fit estimates
// it (before any heterogeneity factor), put as weighted sums:
// sxx = 1 / V_bb, xBar = -V_ab / V_bb, snw = 1 / (V_aa - V_ab^2 / V_bb).
// h, t and g follow from the chi-square and its df by HeterogeneityRule.
// A covariance that is not positive definite gives sums that are not numbers.
LineEstimate LineEstimateOfCovariance(double a, double b, double varianceA, double covarianceAB,
                                      double varianceB, double chiSquare, int df,
                                      ApplyHeterogeneity rule = ApplyHeterogeneity::WhenSignificant);

// The heterogeneity factor h, by which every variance of the line is
// multiplied, and the t of its limits, by the rule; df of 1 or more.
// The chi-square is significant when it exceeds the 5 % point of the
// program's table for df (df above 18 read at 18), Finney's test.
//   WhenSignificant, the Run's: significant data take h = chi-square / df and
//     t of the table for df; other data h = 1 and t = 1.959964, the normal
//     5 % point.
//   Always (Finney's Probit Analysis, and the programs that follow it):
//     data with chi-square / df above 1 take h = chi-square / df and t on df
//     to full precision (TTwoSidedPoint); others h = 1 and t = 1.959964.
//   Never: h = 1 and t = 1.959964 for all data.
struct Heterogeneity {
    double h = 1;
    double t = 0;
    bool significant = false;
};

Heterogeneity HeterogeneityRule(double chiSquare, int df,
                                ApplyHeterogeneity rule = ApplyHeterogeneity::WhenSignificant);

// g = h t^2 / (b^2 sxx), Finney's index of the significance of the slope:
// it is known well enough for fiducial limits while g < 1. Any line;
// infinity for a slope of 0.
double GOfLine(const LineEstimate& line);

// The log dose at which the line takes the value y, (y - a) / b; infinite or
// NaN for a slope of 0.
double LogDoseAt(const LineEstimate& line, double value);

// The variance of the line's value a + b x at log dose x, h (1 / snw +
// (x - xBar)^2 / sxx), from the variances of its mean and its slope; any x.
double LineValueVariance(const LineEstimate& line, double x);

// 95 % fiducial limits of the log dose x at which the line takes a value, by
// Fieller's theorem (Fieller 1954, as Finney's Probit Analysis gives it): the roots of the quadratic in
// x of (y - a - b x)^2 = t^2 var(a + b x), centre x + g / (1 - g) (x - xBar) -/+ t / ((1 - g) |b|)
// sqrt(h ((x - xBar)^2 / sxx + (1 - g) / snw)). The half-width takes the
// size of b, so that the lower limit comes first for a falling line too.
// Only for g < 1, where the roots exist.
struct LogDoseLimits {
    double lower = 0;
    double upper = 0;
};
LogDoseLimits FiellerLimits(const LineEstimate& line, double x);

// Variance of the log lethal dose x = (y - a) / b of a fitted line at the
// value y of its scale, by the delta method from what the fit says of the line:
//   h (1/snw + (x - x-bar)^2 / sxx) / b^2,   x-bar = snwx / snw.
// At probit 5 of the Run's line with h = 1 this is its logLD50Variance. Any
// value; NaN for a line without sums (snw of 0).
double LogLethalDoseVariance(const LineEstimate& line, double value);

// 95 % limits of the log dose x at which the line takes the value y by the
// delta method, as statistics packages give them: x -/+ t sqrt(var x), var x
// of LogLethalDoseVariance (the covariance of a and b multiplied by h), the
// smaller first; they exist for any g. NaN for a slope of 0.
LogDoseLimits DeltaMethodLimits(const LineEstimate& line, double value);

// 10 to the power of `exponent` (a log dose, the log of a ratio); unavailable
// (NaN) beyond the range of numbers: above the largest number, or below the
// smallest one kept to full precision (about 1E-308), where digits are lost
// and 0 follows. A lethal dose of 10^-400 is not 0, nor one of 10^400 infinite.
double PowerOfTen(double exponent);
