#pragma once

// The three tolerance distributions written out from their definitions, for
// the tests' independent evaluations of the fits (tests/likelihood_check.h,
// tests/model_fit_check.h): they share these with each other, never with the
// program's own model records, so a fault in a record cannot hide in its check.
// Real is double or long double.

#include <cmath>

namespace tolerance_check {

enum class Tolerance { Normal, Logistic, Gumbel };

// F(z): the standard normal, the logistic 1 / (1 + e^-z) and the Gumbel of
// minima 1 - exp(-e^z) (the complementary log-log line).
template <class Real>
Real Cdf(Tolerance model, Real z) {
    switch (model) {
    case Tolerance::Normal:
        return Real(0.5) * std::erfc(-z / std::sqrt(Real(2)));
    case Tolerance::Logistic:
        return 1 / (1 + std::exp(-z));
    case Tolerance::Gumbel:
        return -std::expm1(-std::exp(z));
    }
    return NAN;
}

// 1 - F(z), without the cancellation of the subtraction.
template <class Real>
Real Survival(Tolerance model, Real z) {
    switch (model) {
    case Tolerance::Normal:
        return Real(0.5) * std::erfc(z / std::sqrt(Real(2)));
    case Tolerance::Logistic:
        return 1 / (1 + std::exp(z));
    case Tolerance::Gumbel:
        return std::exp(-std::exp(z));
    }
    return NAN;
}

// ln(1 - F(z)), finite where 1 - F(z) is too small for a number.
template <class Real>
Real LogSurvival(Tolerance model, Real z) {
    switch (model) {
    case Tolerance::Normal:
        return std::log(Survival(model, z));
    case Tolerance::Logistic:
        return -std::log1p(std::exp(z));
    case Tolerance::Gumbel:
        return -std::exp(z);
    }
    return NAN;
}

// The line's scale is z + 5 for the probit (a probit is 5 plus the normal
// deviate), z itself for the others.
template <class Real>
Real Offset(Tolerance model) {
    return model == Tolerance::Normal ? 5 : 0;
}

}  // namespace tolerance_check
