#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_state.h"
#include "core/fit_status.h"
#include "core/lethal_levels.h"
#include "core/likelihood_fit.h"
#include "core/line_estimate.h"
#include "core/response_model.h"
#include "core/strain_comparison.h"

// One dataset's dose-response line by any of the program's models and fits:
// the probit, logit or complementary log-log line y = a + b log10(dose),
// fitted the classic way or by maximum likelihood, with the natural
// mortality held at the control's r0 / n0 or estimated with the line.
//
// The scale of y: for the probit y = 5 + z, p = Phi(z), as everywhere in the
// program; for the logit y = ln(p / (1 - p)); for the complementary log-log
// y = ln(-ln(1 - p)); p the mortality among insects that do not die
// naturally. So y - offset (the model's record) is its linear predictor.

enum class FitMethod {
    // Iterated weighted regression on the model's working values with the
    // weights for natural mortality, stopped when the slope moves by 0.5 % or
    // less: the Run's fit, and for the probit exactly the Run's numbers.
    Classic,
    // Maximum likelihood, iterated until every parameter is still to 1e-10
    // relative (see kRelativeChangeTolerance).
    MaximumLikelihood,
};

struct FitChoice {
    ResponseModel model = ResponseModel::Probit;
    FitMethod method = FitMethod::Classic;
    NaturalMortality natural = NaturalMortality::Fixed;

    bool operator==(const FitChoice&) const = default;
    // The fit Run makes: the probit, classic, natural mortality held fixed.
    bool IsRunFit() const { return *this == FitChoice{}; }
};

// Why a choice cannot be fitted; Ok when it can. Only the maximum-likelihood
// fit estimates the natural mortality.
FitStatus FitChoiceProblem(const FitChoice& choice);

// The words of the command line and of the CSV tables: "classic", "ml";
// "fixed", "estimated" (the models' words are their records', ResponseModelKey).
// Parsing takes exactly these words and gives nothing for any other.
std::string FitMethodKey(FitMethod method);
std::string NaturalMortalityKey(NaturalMortality natural);
std::optional<FitMethod> ParseFitMethod(std::string_view word);
std::optional<NaturalMortality> ParseNaturalMortality(std::string_view word);

// A fitted line with what every output prints of it.
//
// Standard errors are those of the fit's own information, not multiplied by
// h: for the classic fit se(b) = sqrt(1 / Sxx) and se(a) = sqrt(1 / Snw +
// xBar^2 / Sxx), as the Run's report gives them; for maximum likelihood the
// square roots of the diagonal of the inverse observed information (with the
// natural mortality estimated, of the full 3 x 3 information, so that the
// uncertainty of c enters those of a and b).
//
// The chi-square of heterogeneity: for the classic fit the Run's, the
// weighted sum of squares of the working values about the line,
// Syy - Sxy^2 / Sxx; for maximum likelihood Pearson's over the rows used
// (every treated row), sum of (r - n P)^2 / (n P (1 - P)),
// P = c + (1 - c) F(a + b x - offset), the control row (P = c) among them
// when c is estimated. At a converged line over the same rows the two are
// the same sum. df = rows used - parameters (2, or 3 with c
// estimated). h and t follow by HeterogeneityRule, and g = h t^2 V(b) / b^2;
// the fiducial limits use the covariance of (a, b) multiplied by h.
struct ModelFit {
    FitChoice choice;
    FitStatus status;  // why there is no fit; Ok when fitted

    // a, b, the covariance of (a, b) as weighted sums, df, h, t and g.
    LineEstimate line;
    double interceptStdError = 0;
    double slopeStdError = 0;
    double interceptSlopeCovariance = 0;
    double chiSquare = 0;
    // Treated rows in the fit: those Run kept for the classic fits, all for
    // maximum likelihood.
    int dosesUsed = 0;
    int rowsUsed = 0;  // rows of the likelihood and the chi-square: the control too when c is estimated
    // c: the control's r0 / n0 held fixed, or its estimate with its standard
    // error (unavailable, NaN, when held fixed).
    double naturalMortality = 0;
    double naturalMortalityStdError = 0;
    // ln L at the line over the rows used, r ln P + (n - r) ln(1 - P) summed
    // (for the classic fit at its line; the maximum for maximum likelihood).
    double logLikelihood = 0;

    bool Fitted() const { return status.Ok(); }
    double InterceptA() const { return line.interceptA; }
    double SlopeB() const { return line.slopeB; }
    bool NaturalMortalityEstimated() const { return choice.natural == NaturalMortality::Estimated; }
};

// The line of a dataset by the choice. The classic fits need the state's
// completed Run: the classic probit fit takes the Run's own results, the
// other classic fits the rows the Run kept (corrected mortality strictly
// between 0 and 1). The maximum-likelihood fits take every treated row of
// the dataset (DatasetRows: those of a data file whose Run stopped too, so
// that a dataset with fewer than 3 doses between 0 % and 100 %, say, is
// fitted), with the control row when c is estimated; their start needs no
// other fit. A choice that cannot be fitted, rows that are not a dataset, a
// likelihood without a maximum (separated data), a fit that does not
// converge, a natural mortality estimated on the boundary 0 or an
// information matrix that is not positive definite gives a status that says so.
ModelFit FitModel(const AnalysisState& run, const FitChoice& choice);

// The value y of the model's line at a mortality level, 0 < percent < 100,
// computed to full precision: the model's quantile of percent / 100 plus its
// offset (the exact probit for the probit).
double ExactLineValue(ResponseModel model, double percent);

// The value at which the fit's lethal dose at a level is taken: the exact
// value, except that the classic probit fit takes the four-decimal probit of
// the Run's lethal-dose table at the table's levels (10, 50, 90, ...), as
// the main window, the report and probit-batch always have.
double LineValueAtLevel(const ModelFit& fit, double percent);

// The lethal dose at a level with its 95 % fiducial limits by Fieller's
// theorem (the smaller limit first, also for a falling line; unavailable
// when g is 1 or more). For the classic probit fit exactly LethalDoseAt of
// its Run.
LethalDoseAtLevel FitLethalDoseAt(const ModelFit& fit, double percent);

// RR10, RR50 and RR90 of two fits of one choice at LineValueAtLevel, and the
// parallelism of their lines: for the Run's fit exactly CompareStrains.
StrainComparison CompareFits(const ModelFit& reference, const ModelFit& other);

// The three models fitted by maximum likelihood with the natural mortality
// held fixed or estimated, each over the same rows (every treated row, as
// FitModel), in the order probit, logit, complementary log-log: their
// log-likelihoods tell which fits best.
std::vector<ModelFit> FitEveryModel(const AnalysisState& run, NaturalMortality natural);

// The fit with the largest log-likelihood among those fitted; -1 when none is.
int BestFittingModel(const std::vector<ModelFit>& fits);
