#include "core/line_estimate.h"

#include <cmath>
#include <limits>

#include "core/distribution_tails.h"
#include "core/portable_math.h"

LineEstimate LineEstimateOfCovariance(double a, double b, double varianceA, double covarianceAB,
                                      double varianceB, double chiSquare, int df,
                                      ApplyHeterogeneity rule) {
    LineEstimate line;
    line.interceptA = a;
    line.slopeB = b;
    line.sxx = 1 / varianceB;
    const double xBar = -covarianceAB / varianceB;
    line.snw = 1 / (varianceA - covarianceAB * covarianceAB / varianceB);
    line.snwx = xBar * line.snw;
    line.degreesOfFreedom = df;
    const Heterogeneity heterogeneity = HeterogeneityRule(chiSquare, df, rule);
    line.heterogeneityFactor = heterogeneity.h;
    line.tValue = heterogeneity.t;
    line.chiSquareSignificant = heterogeneity.significant;
    line.gValue = GOfLine(line);
    return line;
}

Heterogeneity HeterogeneityRule(double chiSquare, int df, ApplyHeterogeneity rule) {
    const int row = df < kLastTabledDf ? df : kLastTabledDf;
    const bool significant = chiSquare > ChiSquareCriticalValue(row);
    const Heterogeneity homogeneous = {1, kNormalFivePercentPoint, significant};
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        return significant ? Heterogeneity{chiSquare / df, TCriticalValue(row), true} : homogeneous;
    case ApplyHeterogeneity::Always:
        return chiSquare > df ? Heterogeneity{chiSquare / df, TTwoSidedPoint(0.05, df), significant}
                              : homogeneous;
    case ApplyHeterogeneity::Never:
        break;
    }
    return homogeneous;
}

double GOfLine(const LineEstimate& line) {
    const double b = line.slopeB;
    const double t = line.tValue;
    return line.heterogeneityFactor * (t * t) / ((b * b) * line.sxx);
}

double LogDoseAt(const LineEstimate& line, double value) {
    return (value - line.interceptA) / line.slopeB;
}

double LineValueVariance(const LineEstimate& line, double x) {
    const double xBar = line.snwx / line.snw;
    return line.heterogeneityFactor * ((x - xBar) * (x - xBar) / line.sxx + 1 / line.snw);
}

LogDoseLimits FiellerLimits(const LineEstimate& line, double x) {
    const double g = line.gValue;
    const double h = line.heterogeneityFactor;
    const double xBar = line.snwx / line.snw;
    const double centre = x + g / (1 - g) * (x - xBar);
    const double half = line.tValue / ((1 - g) * std::fabs(line.slopeB)) *
                        std::sqrt(h * ((x - xBar) * (x - xBar) / line.sxx + (1 - g) / line.snw));
    return {centre - half, centre + half};
}

double LogLethalDoseVariance(const LineEstimate& line, double value) {
    const double x = LogDoseAt(line, value);
    const double xBar = line.snwx / line.snw;
    const double b = line.slopeB;
    return line.heterogeneityFactor * (1 / line.snw + (x - xBar) * (x - xBar) / line.sxx) / (b * b);
}

LogDoseLimits DeltaMethodLimits(const LineEstimate& line, double value) {
    const double x = LogDoseAt(line, value);
    const double half = line.tValue * std::sqrt(LogLethalDoseVariance(line, value));
    return {x - half, x + half};
}

double PowerOfTen(double exponent) {
    const double value = portable::pow(10.0, exponent);
    if (!std::isfinite(value) || value < std::numeric_limits<double>::min()) return UnavailableValue();
    return value;
}
