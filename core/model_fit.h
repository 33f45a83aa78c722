#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic_fit.h"
#include "core/dataset.h"
#include "core/fit_status.h"
#include "core/lethal_levels.h"
#include "core/likelihood_fit.h"
#include "core/line_estimate.h"
#include "core/profile_limits.h"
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
    // less (FitClassicLine): the Run's fit, and for the probit the Run.
    Classic,
    // Maximum likelihood, iterated until every parameter is still to 1e-10
    // relative (see kRelativeChangeTolerance).
    MaximumLikelihood,
};

// The line, and the conventions of its limits: when the heterogeneity factor
// applies (HeterogeneityRule) and how the limits of its lethal doses are found.
struct FitChoice {
    ResponseModel model = ResponseModel::Probit;
    FitMethod method = FitMethod::Classic;
    NaturalMortality natural = NaturalMortality::Fixed;
    ApplyHeterogeneity heterogeneity = ApplyHeterogeneity::WhenSignificant;
    LimitsMethod limits = LimitsMethod::Fiducial;

    bool operator==(const FitChoice&) const = default;
    // The line Run fits: the probit, classic, natural mortality held fixed,
    // by whatever conventions its limits are taken.
    bool IsRunLine() const {
        return model == ResponseModel::Probit && method == FitMethod::Classic &&
               natural == NaturalMortality::Fixed;
    }
};

// Why a choice cannot be fitted; Ok when it can. Only the maximum-likelihood
// fit estimates the natural mortality, and only its line has a likelihood
// to profile.
FitStatus FitChoiceProblem(const FitChoice& choice);

// The words of the command line and of the CSV tables: "classic", "ml";
// "fixed", "estimated" (the models' words are their records', ResponseModelKey).
// Parsing takes exactly these words and gives nothing for any other.
std::string FitMethodKey(FitMethod method);
std::string NaturalMortalityKey(NaturalMortality natural);
std::optional<FitMethod> ParseFitMethod(std::string_view word);
std::optional<NaturalMortality> ParseNaturalMortality(std::string_view word);

// A treated row a classic fit took: its mortality corrected for the natural
// mortality lies strictly between 0 and 1.
struct UsedRow {
    DoseRow row;  // as given
    // log10 of the dose as ln(dose) / ln(10), the digits the classic fit has
    // always taken (the maximum-likelihood fits take log10 itself).
    double logDose = 0;
    // Abbott's correction (Abbott 1925) for the natural mortality c: (r / n - c) / (1 - c).
    double correctedMortality = 0;
    // The value of the corrected mortality on the model's scale from which the
    // fit starts: the empirical probit for the classic probit.
    double empiricalValue = 0;
    // The row's weight n w and working value y in the fit's last pass: for
    // the probit the working probit Y + (p - P) / Z at the line before.
    double weight = 0;
    double workingValue = 0;
};

// The fit of one dataset's line: what the fit took, the line, and what every
// output prints of it. A value, made by FitModel alone.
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
// estimated). h and t follow by HeterogeneityRule under the choice's rule,
// and g = h t^2 V(b) / b^2; every kind of limits uses the covariance of
// (a, b) multiplied by h, and t.
//
// A result of the Run's fit that is not a finite number (the lethal doses of
// a very flat line, 10 to the power 398, say) is unavailable, as the main
// window has always shown it; its sums are kept as summed, from which the
// per-dose limits and the lethal-dose table are computed as they always were.
struct ModelFit {
    FitChoice choice;
    FitStatus status;  // why there is no fit; Ok when fitted
    DoseRow control;   // the dataset's control row

    // The classic fits: the treated rows kept, in the dataset's order.
    std::vector<UsedRow> rows;
    // a, b, the covariance of (a, b) as weighted sums, df, h, t and g.
    LineEstimate line;
    // The classic fits: the passes, the line the last pass started from and
    // the sums of the last pass, as summed.
    int passes = 0;
    double previousInterceptA = 0;
    double previousSlopeB = 0;
    ClassicSums sums;

    double interceptStdError = 0;
    double slopeStdError = 0;
    double interceptSlopeCovariance = 0;
    double slopeVariance = 0;  // V(b): 1 / Sxx for the classic fits
    // The classic fits: the log10 LD50 (the log dose at the model's value of
    // 50 %) and its variance ((x - xBar)^2 / Sxx + 1 / Snw) / b^2, without h.
    double logLD50 = 0;
    double logLD50Variance = 0;
    double logLD50StdError = 0;
    double chiSquare = 0;
    // Treated rows in the fit: those Run kept for the classic fits, all for
    // maximum likelihood.
    int dosesUsed = 0;
    int rowsUsed = 0;  // rows of the likelihood and the chi-square: the control too when c is estimated
    // c: the control's r0 / n0 held fixed, or its estimate with its standard
    // error (unavailable, NaN, when held fixed).
    double naturalMortality = 0;
    double naturalMortalityStdError = 0;
    // Maximum likelihood: ln L at the maximum, as the fit found it. A classic
    // fit has no maximum of its own; FitLogLikelihood computes ln L at its line.
    double maximumLogLikelihood = 0;
    // Maximum likelihood: the rows of the likelihood, which its profile
    // (the profile-likelihood limits) is taken over.
    QuantalRows likelihoodRows;

    bool Fitted() const { return status.Ok(); }
    double InterceptA() const { return line.interceptA; }
    double SlopeB() const { return line.slopeB; }
    bool NaturalMortalityEstimated() const { return choice.natural == NaturalMortality::Estimated; }
};

// The line of a dataset by the choice; the default choice is the Run's fit.
//
// Every classic fit needs the Run, the classic probit fit: its Abbott's
// correction keeps the treated rows whose corrected mortality lies strictly
// between 0 and 1, three or more, and its line must give finite a, b,
// chi-square and log LD50 and an LD50 within the range of numbers. The
// classic fits of the other models take the rows it kept. When the Run stops,
// every classic fit stops with RunStopped, the Run's own stop and its values
// in the status. The maximum-likelihood fits take every treated row, with
// the control row when c is estimated, from their own start: a dataset with
// fewer than 3 doses between 0 % and 100 %, say, is fitted. A choice that
// cannot be fitted, rows that are not a dataset, a likelihood without a
// maximum (separated data), a fit that does not converge, a natural
// mortality estimated on the boundary 0 or an information matrix that is
// not positive definite gives a status that says so.
ModelFit FitModel(const Dataset& dataset, const FitChoice& choice = {});

// Fiducial limits exist for the fit: it gave a line, and its g is below 1.
inline bool FiducialLimitsAvailable(const ModelFit& fit) {
    return fit.Fitted() && fit.line.gValue < 1;
}

// The rows a classic fit kept (at its log doses), with its natural mortality
// and the control row: the rows of its likelihood.
QuantalRows RowsOfFit(const ModelFit& fit);

// ln L of the fit's line over the rows used, r ln P + (n - r) ln(1 - P)
// summed: the maximum for maximum likelihood; for a classic fit computed at
// its line when asked (the Run, which shows none, spends no time on it).
double FitLogLikelihood(const ModelFit& fit);

// The expected value of a classic fit's line at a used row's log dose with
// its 95 % limits expected -/+ t sqrt(var) (not clamped), the dose tested as
// 10 to its log dose, and the fiducial limits of that dose (unavailable when
// g is 1 or more). Computed when asked, as the Run has always computed them;
// a value beyond the range of numbers is unavailable. `row` indexes fit.rows.
struct DoseLimits {
    double expected = 0;
    double variance = 0;
    double lower = 0;
    double upper = 0;
    double testedDose = 0;
    double doseLower = 0;
    double doseUpper = 0;
};
DoseLimits UsedDoseLimits(const ModelFit& fit, std::size_t row);

// The line of a classic fit with the sums of its last pass as summed (for
// any other fit its line): what the limits at its doses and its lethal-dose
// table are computed from.
LineEstimate SummedLine(const ModelFit& fit);

// The value y of the model's line at a mortality level, 0 < percent < 100,
// computed to full precision: the model's quantile of percent / 100 plus its
// offset (the exact probit for the probit).
double ExactLineValue(ResponseModel model, double percent);

// The value at which the fit's lethal dose at a level is taken: the exact
// value, except that the Run's fit takes the four-decimal probit of its
// lethal-dose table at the table's levels (10, 50, 90, ...), as the main
// window, the report and probit-batch always have.
double LineValueAtLevel(const ModelFit& fit, double percent);

// The lethal dose at a level with its 95 % limits by the choice's method
// (the smaller limit first, also for a falling line): by Fieller's theorem,
// unavailable when g is 1 or more; by the delta method (DeltaMethodLimits);
// by profile likelihood (ProfileLikelihoodLimits) for a maximum-likelihood
// fit, each limit unavailable where the likelihood does not fall far enough
// on its side. For the Run's line at a level of its table, the dose and the
// fiducial limits are that table's row (LethalDoseTableRow), as Run has
// always given them; the other limits are taken on its line at the table's
// probit.
LethalDoseAtLevel FitLethalDoseAt(const ModelFit& fit, double percent);
// The same by another method than the choice's: a classic fit has no
// profile-likelihood limits (they do not exist).
LethalDoseAtLevel FitLethalDoseAt(const ModelFit& fit, double percent, LimitsMethod method);

// The line at the maximum of its likelihood, as its profile is taken; the
// fit is by maximum likelihood.
LikelihoodMaximum MaximumOf(const ModelFit& fit);

// RR10, RR50 and RR90 of two fits of one choice at LineValueAtLevel, and the
// parallelism of their lines.
StrainComparison CompareFits(const ModelFit& reference, const ModelFit& other);

// Every model fitted by maximum likelihood with the natural mortality held
// fixed or estimated, each over the same rows (every treated row), in the
// order of ResponseModels(): their log-likelihoods tell which fits best.
std::vector<ModelFit> FitEveryModel(const Dataset& dataset, NaturalMortality natural);

// The fit with the largest log-likelihood among those fitted; -1 when none is.
int BestFittingModel(const std::vector<ModelFit>& fits);
