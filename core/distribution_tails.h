#pragma once

// Upper-tail probabilities of the chi-square, F and t distributions, computed
// (not read from a table) through the regularized incomplete gamma and beta
// functions, to about 1e-14 relative, tiny tails included.

// The regularized lower incomplete gamma function P(s, x) = gamma(s, x) / Gamma(s),
// for s > 0 and x >= 0; NaN outside.
double RegularizedGammaP(double s, double x);

// Its complement Q(s, x) = 1 - P(s, x), computed without the subtraction.
double RegularizedGammaQ(double s, double x);

// The regularized incomplete beta function I_x(a, b), for a, b > 0 and
// 0 <= x <= 1; NaN outside.
double RegularizedBeta(double x, double a, double b);

// P(X > x) for X chi-square with df > 0 degrees of freedom; 1 for x <= 0.
double ChiSquareUpperTail(double x, double df);

// P(X > f) for X F-distributed on (df1, df2) degrees of freedom, both above 0;
// 1 for f <= 0.
double FUpperTail(double f, double df1, double df2);

// P(|T| > t) for T of Student's t distribution on df > 0 degrees of freedom,
// I_x(df / 2, 1 / 2) with x = df / (df + t^2) (Abramowitz and Stegun 26.7.1);
// 1 for t = 0.
double TTwoSidedTail(double t, double df);

// The two-sided point of t on df > 0 degrees of freedom: the t with
// P(|T| > t) = p, for 0 < p < 1, to the last bit the tail determines (by
// bisection on TTwoSidedTail); NaN outside. TTwoSidedPoint(0.05, 9) is 2.26216.
double TTwoSidedPoint(double p, double df);
