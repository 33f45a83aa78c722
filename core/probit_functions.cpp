#include "core/probit_functions.h"

#include <cmath>

#include "core/number_text.h"
#include "core/portable_math.h"

// Hastings' rational approximation of the upper-tail normal deviate (absolute
// error below 4.5e-4), with the six-decimal coefficients the program keeps.
double UpperTailDeviate(double q) {
    constexpr double c0 = 2.515517, c1 = 0.802853, c2 = 0.010328;
    constexpr double d1 = 1.432788, d2 = 0.189269, d3 = 0.001308;
    const double t2 = portable::log(1 / (q * q));
    const double t = std::sqrt(t2);
    return t - (c0 + c1 * t + c2 * t2) / (1 + d1 * t + d2 * t2 + d3 * t2 * t);
}

namespace {

// Integral of exp(-t^2/2) from 0 to |probit - 5| by Simpson's rule with
// `intervals` steps, signed like probit - 5, turned into a mortality percent.
// The abscissa advances by repeated addition, so its rounding is part of the
// result, and 1.2533141 is sqrt(pi/2) cut to 7 decimals: probit 5 gives
// 49.99999851..., not 50.
double SimpsonMortality(double probit, int intervals) {
    const double x = probit - 5;
    const double h = std::fabs(x) / intervals;
    auto f = [](double t) { return portable::exp(-t * t / 2); };
    const double ends = f(0) + f(intervals * h);
    double oddSum = 0;
    double evenSum = 0;
    double t = 0;
    for (int j = 1; j <= intervals - 1; ++j) {
        t = t + h;
        if (j % 2 == 1) {
            oddSum += f(t);
        } else {
            evenSum += f(t);
        }
    }
    double integral = (h / 3) * (ends + 4 * oddSum + 2 * evenSum);
    if (probit < 5) integral = -integral;
    return 100 * (1.2533141 + integral) / std::sqrt(6.28318530717958);
}

}  // namespace

double EmpiricalProbit(double p) {
    const double q = p > 0.5 ? 1 - p : p;
    double deviate = UpperTailDeviate(q);
    if (p <= 0.5) deviate = -deviate;
    return deviate + 5;
}

double MortalityToProbit(double m) {
    double q = m;
    if (m > 0.5) q = 1 - m;
    if (m == 0.5) q = 0.5;
    double deviate = UpperTailDeviate(q);
    deviate = RoundHalfEven(deviate * 1000000) / 1000000;
    return m > 0.5 ? 5 + std::fabs(deviate) : 5 - std::fabs(deviate);
}

double NormalProbability(double d) {
    constexpr double s = 0.2316419;
    constexpr double b1 = 0.3193815, b2 = -0.3565638, b3 = 1.781478, b4 = -1.821256, b5 = 1.330274;
    const double z = 0.3989423 * portable::exp(-0.5 * d * d);
    const double t = 1 / (1 + s * std::fabs(d));
    const double upperTail = t * z * (b1 + t * (b2 + t * (b3 + t * (b4 + t * b5))));
    double p = 1 - upperTail;
    if (d < 0) p = 1 - p;
    return p;
}

double TabledNormalDensity(double d) {
    return 0.3989423 * portable::exp(-0.5 * (d * d));
}

double ConvertProbitToMortality(double probit) {
    return SimpsonMortality(probit, 20);
}

double ProbitToMortality(double probit) {
    return SimpsonMortality(probit, 200);
}
