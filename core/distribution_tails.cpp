#include "core/distribution_tails.h"

#include <cmath>
#include <limits>

#include "core/portable_math.h"

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kTiny = 1e-300;  // keeps the continued fractions away from division by 0
constexpr int kMaxTerms = 100000;

double NotANumber() {
    return std::numeric_limits<double>::quiet_NaN();
}

// x^s e^-x / Gamma(s), the factor in front of both expansions.
double GammaPrefactor(double s, double x) {
    return portable::exp(s * portable::log(x) - x - portable::lgamma(s));
}

// P(s, x) by its power series (Abramowitz and Stegun 6.5.29); converges
// quickly for x < s + 1.
double GammaPSeries(double s, double x) {
    double term = 1 / s;
    double sum = term;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (s + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
    }
    return sum * GammaPrefactor(s, x);
}

// Q(s, x) by its continued fraction (Abramowitz and Stegun 6.5.31, in its
// even form) evaluated by the modified Lentz method; converges quickly for
// x >= s + 1.
double GammaQContinuedFraction(double s, double x) {
    double b = x + 1 - s;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMaxTerms; ++i) {
        const double an = -i * (i - s);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return GammaPrefactor(s, x) * h;
}

// The continued fraction of the incomplete beta function (Abramowitz and
// Stegun 26.5.8) evaluated by the modified Lentz method;
// converges quickly for x < (a + 1) / (a + b + 2).
double BetaContinuedFraction(double x, double a, double b) {
    const double qab = a + b;
    const double qap = a + 1;
    const double qam = a - 1;
    double c = 1;
    double d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m < kMaxTerms; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return h;
}

// I_x(a, b) with y = 1 - x given separately, so that a y computed without
// cancellation (the F tail's) keeps its digits.
double RegularizedBetaOf(double x, double y, double a, double b) {
    if (x <= 0) return 0;
    if (y <= 0) return 1;
    const double front =
        portable::exp(portable::lgamma(a + b) - portable::lgamma(a) - portable::lgamma(b) +
                      a * portable::log(x) + b * portable::log(y));
    if (x < (a + 1) / (a + b + 2)) return front * BetaContinuedFraction(x, a, b) / a;
    return 1 - front * BetaContinuedFraction(y, b, a) / b;
}

}  // namespace

double RegularizedGammaP(double s, double x) {
    if (!(s > 0) || !(x >= 0)) return NotANumber();
    if (x == 0) return 0;
    if (std::isinf(x)) return 1;
    return x < s + 1 ? GammaPSeries(s, x) : 1 - GammaQContinuedFraction(s, x);
}

double RegularizedGammaQ(double s, double x) {
    if (!(s > 0) || !(x >= 0)) return NotANumber();
    if (x == 0) return 1;
    if (std::isinf(x)) return 0;
    return x < s + 1 ? 1 - GammaPSeries(s, x) : GammaQContinuedFraction(s, x);
}

double RegularizedBeta(double x, double a, double b) {
    if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1)) return NotANumber();
    return RegularizedBetaOf(x, 1 - x, a, b);
}

double ChiSquareUpperTail(double x, double df) {
    if (!(df > 0) || std::isnan(x)) return NotANumber();
    if (x <= 0) return 1;
    return RegularizedGammaQ(df / 2, x / 2);
}

double FUpperTail(double f, double df1, double df2) {
    if (!(df1 > 0) || !(df2 > 0) || std::isnan(f)) return NotANumber();
    if (f <= 0) return 1;
    if (std::isinf(f)) return 0;
    const double denominator = df2 + df1 * f;
    return RegularizedBetaOf(df2 / denominator, df1 * f / denominator, df2 / 2, df1 / 2);
}

double TTwoSidedTail(double t, double df) {
    if (!(df > 0) || std::isnan(t)) return NotANumber();
    if (std::isinf(t)) return 0;
    const double denominator = df + t * t;
    return RegularizedBetaOf(df / denominator, t * t / denominator, df / 2, 0.5);
}

double TTwoSidedPoint(double p, double df) {
    if (!(df > 0) || !(p > 0) || !(p < 1)) return NotANumber();
    double low = 0;
    double high = 1;
    while (TTwoSidedTail(high, df) > p) {
        low = high;
        high *= 2;
        if (std::isinf(high)) return high;
    }
    // The tail falls as t grows: halve the bracket until no double lies between its ends.
    while (true) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) return high;
        (TTwoSidedTail(middle, df) > p ? low : high) = middle;
    }
}
