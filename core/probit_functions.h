#pragma once

// Conversions between mortality and probit (5 + the standard normal deviate).
// None of them checks its argument; callers keep mortalities inside (0, 1).

// Upper-tail standard normal deviate X with P(X > x) about q, for a tail
// probability 0 < q <= 0.5, by Hastings' rational approximation (Abramowitz
// and Stegun 26.2.23, within 4.5e-4); undefined at 0. Near 0.5 it may fall a
// little below 0 (about -1e-7), the approximation's own error.
double UpperTailDeviate(double q);

// Mortality fraction p, 0 < p < 1, to probit by UpperTailDeviate, the deviate
// unrounded: the empirical probit the classic fit starts from. Undefined at 0
// and 1 (a division by zero), so the fit never passes them.
double EmpiricalProbit(double p);

// Mortality fraction m, 0 < m < 1, to probit with the deviate rounded to six
// decimals (halves to even); exactly 5 at m = 0.5. Undefined at 0 and 1.
double MortalityToProbit(double m);

// Standard normal deviate d to P(X <= d), as a fraction, by Hastings'
// polynomial (Abramowitz and Stegun 26.2.17) with the seven-decimal
// coefficients the program keeps, within 2.1e-7 of the distribution; any finite d.
double NormalProbability(double d);

// The standard normal density at d with 1 / sqrt(2 pi) cut to 0.3989423, as
// the classic fit's weights and working probits take it; any d.
double TabledNormalDensity(double d);

// Probit to mortality in percent by Simpson's rule with 20 intervals; any probit.
double ConvertProbitToMortality(double probit);

// Probit to mortality in percent by Simpson's rule with 200 intervals; any probit.
double ProbitToMortality(double probit);
