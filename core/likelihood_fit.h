#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/fit_status.h"
#include "core/response_model.h"

// Maximum-likelihood fits of dose-response lines to one or several datasets,
// with the natural (control) mortality of each dataset held fixed or
// estimated with its line.
//
// For one row with n insects of which r died, at log dose x, the line
// y = a + b x predicts the mortality P = c + (1 - c) F(y - offset), F and the
// offset those of the response model; the row adds r ln P + (n - r) ln(1 - P)
// to the log-likelihood. These are the weights the classic fit iterates with,
// so its line is close to the maximum, but the classic fit stops when the
// slope moves by 0.5 % or less; these fits go on to full convergence.
//
// Every treated row enters, those at 0 % and 100 % corrected mortality
// included: a dose that killed every insect tells where the line lies as
// surely as one that killed half. (Only the classic fit leaves them out: its
// working values have no value there.) With the natural mortality
// estimated, c is a parameter of each dataset and its control row (n0
// insects, r0 dead, P = c) adds r0 ln c + (n0 - r0) ln(1 - c).

// The rows of one dataset a likelihood is taken over: each treated row's
// log10 dose, insects tested and insects dead, and the dataset's control
// mortality c, 0 <= c < 1 (where it is estimated, the value the fit starts
// from), with the control row's insects tested and dead.
struct QuantalRows {
    std::vector<double> logDose;
    std::vector<double> sampleSize;
    std::vector<double> deadCount;
    double controlMortality = 0;
    double controlSize = 0;
    double controlDead = 0;
};

// Every treated row of a dataset (as ValidateDataset accepts it), in the
// order given, at log10 of its dose, with the control row and its
// mortality r0 / n0: the rows of every maximum-likelihood fit.
QuantalRows RowsOfDataset(const Dataset& dataset);

// The log-likelihood of the line a + b x for the treated rows, with the
// rows' control mortality; -infinity where the line gives a dead row a
// mortality of 0 (or a surviving row one of 1).
double LineLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b);

// The log-likelihood of the line a + b x and the natural mortality c,
// 0 < c < 1, for the treated rows and the control row; -infinity as above.
double LineAndControlLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b,
                                   double c);

// Whether each dataset's natural mortality is held at its control's r0 / n0
// or estimated with the lines.
enum class NaturalMortality { Fixed, Estimated };

// How the lines of several datasets share their parameters.
enum class LineSharing {
    Separate,  // each dataset its own a and b: parameters a1, b1, a2, b2, ...
    Parallel,  // each its own a, one common b: parameters a1, a2, ..., ak, b
    Common,    // one line for all: parameters a, b
};

// The fit is iterated until every parameter's change is at most
// kRelativeChangeTolerance times the larger of its size and
// kParameterChangeFloor. The floor keeps the test meaningful for a parameter
// at or near 0 (an intercept of 0.0003, say), where a relative change would
// be dominated by rounding: on the probit scale 1 is one standard deviation of
// the tolerance distribution, so such a parameter must be still to 1e-10 of
// that, far below any printed digit. An estimated natural mortality c is
// still when it moves by at most kRelativeChangeTolerance times the larger of
// c and kNaturalMortalityChangeFloor: relative to c itself for any natural
// mortality a test can show (one insect in a thousand or more), and never
// finer than rounding allows for a c near 0.
inline constexpr double kRelativeChangeTolerance = 1e-10;
inline constexpr double kParameterChangeFloor = 1;
inline constexpr double kNaturalMortalityChangeFloor = 1e-3;
inline constexpr int kMaxLikelihoodIterations = 200;

// An estimate of the natural mortality that falls below this lies on the
// boundary 0: the control and the low doses show no natural deaths (a
// count of insects cannot show a natural mortality of 1 in 10^8), so the
// likelihood rises towards c = 0 and has no maximum inside.
inline constexpr double kNaturalMortalityBoundary = 1e-8;

// A fit of lines to one or several datasets at the maximum of their joint
// log-likelihood. Parameters are in the order LineSharing states, followed,
// when the natural mortality is estimated, by each dataset's c.
struct LineFit {
    LineSharing sharing = LineSharing::Separate;
    ResponseModel model = ResponseModel::Probit;
    NaturalMortality natural = NaturalMortality::Fixed;
    std::vector<double> parameters;
    // Each dataset's a and b, shared values repeated, and its natural
    // mortality (held or estimated).
    std::vector<double> intercept;
    std::vector<double> slope;
    std::vector<double> naturalMortality;
    // Inverses of the observed information (minus the second derivatives of
    // the log-likelihood) and of the expected (Fisher) information at the
    // estimates, row by row; NaN when the matrix is singular.
    std::vector<double> covariance;
    std::vector<double> expectedCovariance;
    double logLikelihood = 0;
    std::vector<double> datasetLogLikelihood;  // each dataset's share of it
    int iterations = 0;  // Newton steps taken (the most of any dataset for Separate)
    // Why there are no estimates; None when the fit converged.
    LineFitStop stop = LineFitStop::None;
    int failedDataset = -1;  // the dataset at fault, where one is

    bool Converged() const { return stop == LineFitStop::None; }
    int ParameterCount() const { return static_cast<int>(parameters.size()); }
    int InterceptIndex(int dataset) const;
    int SlopeIndex(int dataset) const;
    // -1 when the natural mortality is held fixed.
    int NaturalMortalityIndex(int dataset) const;
    double Covariance(int i, int j) const;
    double ExpectedCovariance(int i, int j) const;
};

// Fits the lines by Newton-Raphson on the observed information (Fisher
// scoring where that is not positive definite), halving a step until the
// log-likelihood does not fall (and every estimated c stays between 0 and
// 1), from a start by weighted least squares of the model's quantiles of
// the corrected mortalities (a 0 % or 100 % moved half an insect inside),
// which needs no other fit to have succeeded. Separate lines are fitted
// dataset by dataset. The stop says why there is no fit: all doses of a
// line are equal; the likelihood has no maximum (separated data, whose
// likelihood keeps rising as the slope grows without limit, found from the
// rows when the natural mortality is held fixed and from the line the
// iteration runs to otherwise); the fit does not converge within
// kMaxLikelihoodIterations steps; or an estimate of a natural mortality lies
// on the boundary 0.
//
// The line runs away when at every dose of a dataset but one it predicts a
// mortality beyond the natural one within kRunawayMortality of 0 or of 1:
// no line a bioassay supports does that.
inline constexpr double kRunawayMortality = 1e-9;
LineFit FitLines(const std::vector<QuantalRows>& datasets, LineSharing sharing,
                 ResponseModel model = ResponseModel::Probit,
                 NaturalMortality natural = NaturalMortality::Fixed);

// The log-likelihood of one dataset's line a + b x with the natural
// mortality c (held fixed at c, or estimated and then with the control row's
// term), its gradient and its observed and expected (Fisher) information,
// minus the second derivatives and their expectation, over the parameters
// (a, b) or (a, b, c), row by row: what the maximisations of a constrained
// line (the profile likelihood) step with. An estimated c outside (0, 1)
// gives a log-likelihood of -infinity and nothing else.
struct LineLikelihood {
    double logLikelihood = 0;
    std::vector<double> gradient;
    std::vector<double> observed;
    std::vector<double> expected;
};
LineLikelihood LineLikelihoodAt(QuantalRows rows, ResponseModel model, NaturalMortality natural,
                                double a, double b, double c);
