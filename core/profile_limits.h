#pragma once

#include "core/likelihood_fit.h"
#include "core/line_estimate.h"

// Limits of a lethal dose by profile likelihood, for a line fitted by
// maximum likelihood.

// A line at the maximum of its likelihood: the rows it was fitted to, its
// model, whether its natural mortality c was estimated, c there and ln L
// there; the line itself (a, b, h, t) is the fit's LineEstimate.
struct LikelihoodMaximum {
    QuantalRows rows;
    ResponseModel model = ResponseModel::Probit;
    NaturalMortality natural = NaturalMortality::Fixed;
    double naturalMortality = 0;
    double logLikelihood = 0;
};

// The 95 % limits of the log dose x at which the line takes the value y, by
// profile likelihood (as Venzon and Moolgavkar 1988 and the statistics
// packages take them): the x whose profile log-likelihood l(x), the largest
// ln L among the lines through (x, y) (a = y - b x, over b and, when
// estimated, c), lies below the maximum by half the critical value:
// 2 (l_max - l(x)) = h t^2, with the line's h and t. For homogeneous data t
// is the normal 5 % point and t^2 = 3.8415, the chi-square's 5 % point on
// 1 df; a heterogeneity factor scales the drop as it scales every variance.
//
// Each side is searched from the estimate outwards, in steps of the delta
// method's standard error doubled until twice the drop passes h t^2, then
// the crossing is found by the Illinois form of false position (the bracket
// always kept) to about 1e-13 of the log dose. The inner maximum is found by
// Newton's method on the observed information (Fisher's where that is not
// positive definite), each step halved until ln L does not fall, warm
// started from the last line. A side on which the drop stays below h t^2
// within 1000 of log10 dose (the slope is too poorly known: the interval
// reaches to infinity there) or on which the inner maximum is not found has
// no limit: NaN. NaN both for a slope of 0.
LogDoseLimits ProfileLikelihoodLimits(const LikelihoodMaximum& maximum, const LineEstimate& line,
                                      double value);
