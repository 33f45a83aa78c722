#pragma once

// The elementary functions of the analysis, computed by one implementation
// compiled with the program (musl's, third_party/musl-math) instead of the C
// library's. The C libraries differ in the last bit of exp, log, pow, log10,
// erfc and lgamma now and then (glibc and musl, and glibc on processors with
// and without fused multiply-add), and a fit by maximum likelihood carries
// such a bit on into the 15 digits it prints: with these, the program prints
// the same digits on every machine and in the browser. Each is accurate to
// about half a unit in the last place, as the C library's are.

extern "C" {
double probit_musl_exp(double);
double probit_musl_log(double);
double probit_musl_pow(double, double);
double probit_musl_log10(double);
double probit_musl_log1p(double);
double probit_musl_expm1(double);
double probit_musl_erfc(double);
double probit_musl_lgamma_r(double, int*);
}

namespace portable {

inline double exp(double x) {
    return probit_musl_exp(x);
}
inline double log(double x) {
    return probit_musl_log(x);
}
inline double pow(double x, double y) {
    return probit_musl_pow(x, y);
}
inline double log10(double x) {
    return probit_musl_log10(x);
}
inline double log1p(double x) {
    return probit_musl_log1p(x);
}
inline double expm1(double x) {
    return probit_musl_expm1(x);
}
inline double erfc(double x) {
    return probit_musl_erfc(x);
}
inline double lgamma(double x) {
    int sign = 0;
    return probit_musl_lgamma_r(x, &sign);
}

}  // namespace portable
