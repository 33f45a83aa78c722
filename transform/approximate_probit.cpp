#include "transform/approximate_probit.h"

#include <cmath>

#include "core/number_text.h"
#include "core/probit_functions.h"

namespace {

// Tail probability of the deviate: the smaller of p and 1 - p.
double TailOf(double p) {
    return p > 0.5 ? 1 - p : p;
}

// 5 + |z| above one half, else 5 - |z|: the approximation may give a tiny
// negative deviate near one half, which the absolute value folds back.
double ProbitFromDeviate(double p, double deviate) {
    return p > 0.5 ? 5 + std::fabs(deviate) : 5 - std::fabs(deviate);
}

}  // namespace

double ApproximateProbit(double p) {
    return ProbitFromDeviate(p, UpperTailDeviate(TailOf(p)));
}

double RoundedApproximateProbit(double p) {
    const double deviate = ScaledRound(UpperTailDeviate(TailOf(p)), 5);
    return ScaledRound(ProbitFromDeviate(p, deviate), 4);
}
