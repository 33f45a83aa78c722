#pragma once

#include <cstdint>
#include <vector>

#include "core/critical_values.h"

// Intervals and tests of proportions for single-dose susceptibility tests:
// the mortality of batches of insects, its interval, whether the batches
// agree, Abbott's correction with an interval that carries the control's
// uncertainty, and the comparison of two mortalities. Proportions are
// fractions (0 to 1), counts whole numbers held as doubles or 64-bit integers.

// An estimate with its 95 % limits.
struct ProportionInterval {
    double estimate = 0;
    double lower = 0;
    double upper = 0;
};

// Wilson's score interval (Wilson 1927, J. Am. Stat. Assoc. 22:209) for
// `successes` of `trials`: the proportions p whose score test
// |x - n p| / sqrt(n p (1 - p)) <= z does not reject,
// (x + z^2/2 -/+ z sqrt(x (n - x) / n + z^2 / 4)) / (n + z^2), with the lower
// limit exactly 0 at x = 0 and the upper exactly 1 at x = n. Trials above 0
// and successes from 0 to trials, whole or not (an effective sample size);
// NaN everywhere outside.
ProportionInterval WilsonInterval(double successes, double trials, double z = kNormalFivePercentPoint);

// Whether batches of one test agree: Pearson's chi-square of the k x 2 table
// of dead and alive, sum (x_i - n_i p)^2 / (n_i p (1 - p)) with p the pooled
// mortality, on k - 1 degrees of freedom (0 when p is 0 or 1, where every
// batch agrees). The dispersion is chi-square / df, the factor by which the
// batches vary more than binomially. One batch, or none, has nothing to test:
// df 0, p-value 1. Batches of 0 insects are not counted.
struct BatchAgreement {
    double chiSquare = 0;
    int df = 0;
    double pValue = 1;
    double dispersion = 1;
    // The test does not reject at 5 %.
    bool agree = true;
};
BatchAgreement TestBatchAgreement(const std::vector<std::int64_t>& dead,
                                  const std::vector<std::int64_t>& exposed);

// The pooled mortality's interval, widened where the batches disagree:
// Wilson's interval at the effective sample size n / dispersion (the
// quasi-binomial variance p (1 - p) dispersion / n), with the same pooled
// estimate; Wilson's interval of the counts where the batches agree or the
// dispersion is 1 or less. Trials above 0; NaN otherwise.
ProportionInterval PooledMortalityInterval(std::int64_t dead, std::int64_t exposed,
                                           const BatchAgreement& agreement);

// The MOVER-R interval of a ratio of two independent positive quantities
// (Donner and Zou 2012, Stat. Methods Med. Res. 21:347, their ratio form of
// the method of variance estimates recovery) from each one's estimate and
// limits: L = (a b - sqrt((a b)^2 - l1 u2 (2a - l1)(2b - u2))) / (u2 (2b - u2)),
// U = (a b + sqrt((a b)^2 - u1 l2 (2a - u1)(2b - l2))) / (l2 (2b - l2)).
// A limit whose denominator is not above 0 is taken as 0 (the lower) or
// infinity (the upper); a denominator estimate b of 0 or less gives NaN.
ProportionInterval RatioInterval(const ProportionInterval& numerator,
                                 const ProportionInterval& denominator);

// Abbott's corrected mortality (Abbott 1925, J. Econ. Entomol. 18:265),
// (t - c) / (1 - c) = 1 - S_t / S_c, from the treated and the control
// mortality with their 95 % intervals, the interval by MOVER-R on the ratio
// of the two survivals, so that it carries the control's uncertainty as well
// as the treated's. Estimate and limits are kept within 0 and 1: a treated
// mortality below the control's is corrected to 0. NaN when every control
// insect died (c = 1).
ProportionInterval AbbottCorrectedInterval(const ProportionInterval& treated,
                                           const ProportionInterval& control);

// The exact Abbott's corrected mortality in tenths of a percent, rounded
// halves to even, from the counts: 1000 (x_t n_c - x_c n_t) / (n_t (n_c - x_c));
// with no control (n_c of 0) the treated mortality 1000 x_t / n_t. Below 0 gives 0.
// Counts from 0 to their totals, n_t above 0 and x_c below n_c; -1 otherwise.
int CorrectedMortalityTenths(std::int64_t treatedDead, std::int64_t treatedExposed,
                             std::int64_t controlDead, std::int64_t controlExposed);

// A mortality in tenths of a percent, 1000 x / n rounded halves to even,
// exactly; -1 unless n is above 0 and x from 0 to n.
int MortalityTenths(std::int64_t dead, std::int64_t exposed);

// Fisher's exact test of two proportions, x1 of n1 against x2 of n2
// (Fisher 1935; two-sided as R's fisher.test: the hypergeometric
// probabilities of the tables with the margins observed that are no larger
// than that of the table observed, to a relative 1e-7, summed). Counts from
// 0 to their totals; NaN otherwise. 1 when a margin is 0.
double FisherExactTwoSided(std::int64_t dead1, std::int64_t exposed1, std::int64_t dead2,
                           std::int64_t exposed2);
