#pragma once

// The probit of a mortality as the converters and the probit table give it:
// from the rational approximation of the normal deviate, not from the tabled
// deviate of the fit.

// Probit of a mortality fraction 0 < p < 1, 5 + |z| above one half and 5 - |z|
// otherwise, z from the rational approximation of the normal deviate, without
// rounding. Undefined at 0 and 1.
double ApproximateProbit(double p);

// The probit of mortality to dose: the deviate rounded to 5 decimals, then the
// probit to 4, so that 50 % gives exactly 5. Undefined at 0 and 1.
double RoundedApproximateProbit(double p);
