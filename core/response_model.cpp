#include "core/response_model.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/portable_math.h"
#include "core/probit_functions.h"

namespace {

constexpr double kInverseSqrtTwoPi = 0.398942280401432677939946059934;
constexpr double kInverseSqrtTwo = 0.707106781186547524400844362105;

double NormalDensity(double z) {
    return kInverseSqrtTwoPi * portable::exp(-0.5 * z * z);
}

// The polynomial a[0] + a[1] r + ... + a[7] r^7.
double Polynomial(const double (&a)[8], double r) {
    // Horner's rule, starting at the highest coefficient: seven multiplications and no powers of
    // r.
    double sum = a[7];
    for (int i = 6; i >= 0; --i) sum = sum * r + a[i];
    return sum;
}

// The normal distribution, to full precision.
double NormalSurvival(double z) {
    return NormalCdf(-z);
}
double NormalDensitySlope(double z) {
    return -z * NormalDensity(z);
}
double ProbitStart(double p) {
    return NormalQuantile(p) + 5;
}

// The logistic distribution.
double LogisticCdf(double z) {
    return 1 / (1 + portable::exp(-z));
}
double LogisticSurvival(double z) {
    return 1 / (1 + portable::exp(z));
}
// e^-|z| / (1 + e^-|z|)^2, which never overflows.
double LogisticDensity(double z) {
    const double e = portable::exp(-std::fabs(z));
    return e / ((1 + e) * (1 + e));
}
double LogisticDensitySlope(double z) {
    return LogisticDensity(z) * (LogisticSurvival(z) - LogisticCdf(z));
}
// ln(p / (1 - p)); its offset is 0, so it is also the start.
double Logit(double p) {
    return portable::log(p) - portable::log1p(-p);
}

// The extreme-value distribution of the complementary log-log, F(z) = 1 - exp(-e^z).
double GumbelCdf(double z) {
    return -portable::expm1(-portable::exp(z));
}
double GumbelSurvival(double z) {
    return portable::exp(-portable::exp(z));
}
double GumbelDensity(double z) {
    return portable::exp(z - portable::exp(z));
}
double GumbelDensitySlope(double z) {
    return GumbelDensity(z) * (1 - portable::exp(z));
}
// ln(-ln(1 - p)); its offset is 0, so it is also the start.
double ComplementaryLogLog(double p) {
    return portable::log(-portable::log1p(-p));
}

// The tabled forms of the classic probit fit (core/probit_functions.h).
double TabledNormalSurvival(double z) {
    return 1 - NormalProbability(z);
}
double TabledNormalDensitySlope(double z) {
    return -z * TabledNormalDensity(z);
}

constexpr std::array<ModelFamily, 3> kModels = {{
    {.model = ResponseModel::Probit,
     .name = "probit",
     .key = "probit",
     .scaleWords = "y = 5 + the normal deviate of p",
     .offset = 5,
     .distribution = NormalCdf,
     .survival = NormalSurvival,
     .density = NormalDensity,
     .densitySlope = NormalDensitySlope,
     .quantile = NormalQuantile,
     .startValue = ProbitStart},
    {.model = ResponseModel::Logit,
     .name = "logit",
     .key = "logit",
     .scaleWords = "y = ln(p / (1 - p))",
     .offset = 0,
     .distribution = LogisticCdf,
     .survival = LogisticSurvival,
     .density = LogisticDensity,
     .densitySlope = LogisticDensitySlope,
     .quantile = Logit,
     .startValue = Logit},
    {.model = ResponseModel::ComplementaryLogLog,
     .name = "complementary log-log",
     .key = "cloglog",
     .scaleWords = "y = ln(-ln(1 - p))",
     .offset = 0,
     .distribution = GumbelCdf,
     .survival = GumbelSurvival,
     .density = GumbelDensity,
     .densitySlope = GumbelDensitySlope,
     .quantile = ComplementaryLogLog,
     .startValue = ComplementaryLogLog},
}};

constexpr bool InTheOrderOfTheirNames() {
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        if (kModels[i].model != static_cast<ResponseModel>(i)) return false;
    }
    return true;
}
static_assert(InTheOrderOfTheirNames(), "each model's record at the place of its name");

constexpr ModelFamily kClassicProbit = {.model = ResponseModel::Probit,
                                        .name = "probit",
                                        .key = "probit",
                                        .scaleWords = "y = 5 + the normal deviate of p",
                                        .offset = 5,
                                        .distribution = NormalProbability,
                                        .survival = TabledNormalSurvival,
                                        .density = TabledNormalDensity,
                                        .densitySlope = TabledNormalDensitySlope,
                                        .quantile = NormalQuantile,
                                        .startValue = EmpiricalProbit};

}  // namespace

std::span<const ModelFamily> ResponseModels() {
    return kModels;
}

const ModelFamily& FamilyOf(ResponseModel model) {
    return kModels[static_cast<std::size_t>(model)];
}

const ModelFamily& ClassicProbitFamily() {
    return kClassicProbit;
}

std::string ResponseModelName(ResponseModel model) {
    return FamilyOf(model).name;
}

std::string ResponseModelKey(ResponseModel model) {
    return FamilyOf(model).key;
}

std::optional<ResponseModel> ParseResponseModel(std::string_view word) {
    for (const ModelFamily& family : kModels) {
        if (word == family.key) return family.model;
    }
    return std::nullopt;
}

double NormalCdf(double z) {
    return 0.5 * portable::erfc(-z * kInverseSqrtTwo);
}

namespace {

// Wichura, M. J. (1988), Algorithm AS 241: rational approximations in three
// ranges of p, each good to about 1 part in 10^16.
double Wichura241(double p) {
    if (std::isnan(p) || p < 0 || p > 1) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0) return -std::numeric_limits<double>::infinity();
    if (p == 1) return std::numeric_limits<double>::infinity();

    static constexpr double a[8] = {3.3871328727963666080e0,  1.3314166789178437745e+2,
                                    1.9715909503065514427e+3, 1.3731693765509461125e+4,
                                    4.5921953931549871457e+4, 6.7265770927008700853e+4,
                                    3.3430575583588128105e+4, 2.5090809287301226727e+3};
    static constexpr double b[8] = {1.0,
                                    4.2313330701600911252e+1,
                                    6.8718700749205790830e+2,
                                    5.3941960214247511077e+3,
                                    2.1213794301586595867e+4,
                                    3.9307895800092710610e+4,
                                    2.8729085735721942674e+4,
                                    5.2264952788528545610e+3};
    static constexpr double c[8] = {1.42343711074968357734e0,  4.63033784615654529590e0,
                                    5.76949722146069140550e0,  3.64784832476320460504e0,
                                    1.27045825245236838258e0,  2.41780725177450611770e-1,
                                    2.27238449892691845833e-2, 7.74545014278341407640e-4};
    static constexpr double d[8] = {1.0,
                                    2.05319162663775882187e0,
                                    1.67638483018380384940e0,
                                    6.89767334985100004550e-1,
                                    1.48103976427480074590e-1,
                                    1.51986665636164571966e-2,
                                    5.47593808499534494600e-4,
                                    1.05075007164441684324e-9};
    static constexpr double e[8] = {6.65790464350110377720e0,  5.46378491116411436990e0,
                                    1.78482653991729133580e0,  2.96560571828504891230e-1,
                                    2.65321895265761230930e-2, 1.24266094738807843860e-3,
                                    2.71155556874348757815e-5, 2.01033439929228813265e-7};
    static constexpr double f[8] = {1.0,
                                    5.99832206555887937690e-1,
                                    1.36929880922735805310e-1,
                                    1.48753612908506148525e-2,
                                    7.86869131145613259100e-4,
                                    1.84631831751005468180e-5,
                                    1.42151175831644588870e-7,
                                    2.04426310338993978564e-15};

    const double q = p - 0.5;
    if (std::fabs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * Polynomial(a, r) / Polynomial(b, r);
    }
    double r = std::sqrt(-portable::log(q < 0 ? p : 1 - p));
    double deviate;
    if (r <= 5) {
        r -= 1.6;
        deviate = Polynomial(c, r) / Polynomial(d, r);
    } else {
        r -= 5;
        deviate = Polynomial(e, r) / Polynomial(f, r);
    }
    return q < 0 ? -deviate : deviate;
}

}  // namespace

// AS 241 and one Newton step on the lower tail, where the distribution
// function keeps its relative precision (1 - p is exact for p above 0.5):
// the deviate to within a few units in the last place, down to p of 1e-300.
double NormalQuantile(double p) {
    const bool upper = p > 0.5;
    // Folds the upper half onto the lower tail and restores the sign on return: p = 0.975 is
    // solved as 0.025, giving -1.96, and returned as 1.96. A p above 1 becomes a negative tail and
    // so still ends as NaN.
    const double tail = upper ? 1 - p : p;
    double deviate = Wichura241(tail);
    // At a tail of 0 the deviate is -infinity and its density 0, so the step would divide 0 by 0
    // and turn the infinity into NaN.
    if (tail > 0 && std::isfinite(deviate)) {
        deviate -= (NormalCdf(deviate) - tail) / NormalDensity(deviate);
    }
    return upper ? -deviate : deviate;
}

double ExactProbit(double p) {
    return 5 + NormalQuantile(p);
}
