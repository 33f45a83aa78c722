#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The tolerance distributions a dose-response line can be fitted with. The
// line y = a + b log10(dose) is stated on the model's own scale; the model's
// linear predictor is z = y - offset, and the mortality the line predicts
// among insects that did not die naturally is F(z).

// The models by name; each is the place of its record in ResponseModels().
enum class ResponseModel {
    Probit,               // F = the standard normal distribution; the line is in probits (z + 5)
    Logit,                // F(z) = 1 / (1 + e^-z)
    ComplementaryLogLog,  // F(z) = 1 - exp(-e^z)
};

// Everything the program knows of one response model, as statistics
// libraries describe a family of links (R's binomial(link = ...) object:
// link, inverse, derivative): its words, the scale of its line, and its
// tolerance distribution with what the fits take of it. Every fit loops over
// a record and every text takes its words from one, so that adding a model
// is adding its record (and its name above), nothing else.
struct ModelFamily {
    ResponseModel model;
    const char* name;        // as the texts name it: "probit", "logit", "complementary log-log"
    const char* key;         // the command line's and the CSV tables' word: "probit", "logit", "cloglog"
    const char* scaleWords;  // what y is: "y = 5 + the normal deviate of p"
    double offset;           // y - offset is z: 5 for the probit (5 plus the normal deviate), else 0
    // F(z), the fraction killed at z; any z, 0 and 1 at the ends.
    double (*distribution)(double z);
    // 1 - F(z), computed so that tiny survivals at large z keep their digits; any z.
    double (*survival)(double z);
    // The density dF/dz; any z, tending to 0 at both ends.
    double (*density)(double z);
    // The density's slope d2F/dz2; any z.
    double (*densitySlope)(double z);
    // The z with F(z) = p, for 0 < p < 1; -infinity at 0, +infinity at 1, NaN outside.
    double (*quantile)(double p);
    // The value y of an observed corrected mortality 0 < p < 1 from which the
    // classic fit starts: quantile(p) + offset, or the classic probit's tabled value.
    double (*startValue)(double p);
};

// Every model's record, in the order of ResponseModel: the order of
// probit-batch --models and of the window's box "Model". These are full
// double-precision functions.
std::span<const ModelFamily> ResponseModels();
const ModelFamily& FamilyOf(ResponseModel model);

// The classic probit fit's own record, the Run's: the probit computed with the
// tabled approximations the program has always fitted with (the density
// 0.3989423 e^(-d^2/2), NormalProbability for F, 1 - F for the survival, the
// empirical probit for the start), so that its numbers stay those it has
// always printed. Its quantile is the exact one, which the Run's lethal doses
// at levels outside its table take.
const ModelFamily& ClassicProbitFamily();

// The record's name and key as texts; the model whose key is exactly `word`.
std::string ResponseModelName(ResponseModel model);
std::string ResponseModelKey(ResponseModel model);
std::optional<ResponseModel> ParseResponseModel(std::string_view word);

// The standard normal distribution function, 0.5 erfc(-z / sqrt 2); any z.
double NormalCdf(double z);

// The standard normal deviate of p (the z with NormalCdf(z) = p) to about 1e-16
// relative, by Wichura's algorithm AS 241; for 0 < p < 1, infinities at 0 and 1,
// NaN outside.
double NormalQuantile(double p);

// The probit of a mortality fraction 0 < p < 1 to full precision: 5 plus its
// normal deviate. Unlike the four-decimal probits of the lethal-dose table.
double ExactProbit(double p);
