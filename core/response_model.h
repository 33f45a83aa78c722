#pragma once

// The tolerance distributions a dose-response line can be fitted with. The
// line y = a + b log10(dose) is stated on the model's own scale; the model's
// linear predictor is z = y - LineOffset(model), and the mortality the line
// predicts among insects that did not die naturally is F(z).
//
// These are full double-precision functions, unlike the tabled
// approximations of core/probit_functions.h that the classic fit keeps.

enum class ResponseModel {
    Probit,               // F = the standard normal distribution; the line is in probits (z + 5)
    Logit,                // F(z) = 1 / (1 + e^-z)
    ComplementaryLogLog,  // F(z) = 1 - exp(-e^z)
};

// What is added to the linear predictor to give the line's scale: 5 for the
// probit (a probit is 5 plus the normal deviate), 0 for the others.
double LineOffset(ResponseModel model);

// F(z), the fraction killed at linear predictor z; any z (0 and 1 at the ends).
double ModelCdf(ResponseModel model, double z);

// 1 - F(z) without the cancellation of the subtraction, so that tiny
// survivals at large z keep their digits; any z.
double ModelSurvival(ResponseModel model, double z);

// The density dF/dz; any z, tending to 0 at both ends.
double ModelDensity(ResponseModel model, double z);

// The derivative of the density, d2F/dz2; any z.
double ModelDensitySlope(ResponseModel model, double z);

// The z with F(z) = p, for 0 < p < 1; -infinity at 0 and +infinity at 1, NaN
// outside [0, 1].
double ModelQuantile(ResponseModel model, double p);

// The standard normal distribution function, 0.5 erfc(-z / sqrt 2); any z.
double NormalCdf(double z);

// The standard normal deviate of p (the z with NormalCdf(z) = p) to about 1e-16
// relative, by Wichura's algorithm AS 241; for 0 < p < 1, infinities at 0 and 1,
// NaN outside.
double NormalQuantile(double p);

// The probit of a mortality fraction 0 < p < 1 to full precision: 5 plus its
// normal deviate. Unlike the four-decimal probits of the lethal-dose table.
double ExactProbit(double p);
