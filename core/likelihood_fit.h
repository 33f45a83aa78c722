#pragma once

#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "core/response_model.h"

// Maximum-likelihood fits of dose-response lines to one or several datasets,
// with the natural (control) mortality of each dataset held fixed.
//
// For one row with n insects of which r died, at log dose x, the line
// y = a + b x predicts the mortality P = c + (1 - c) F(y - offset), F and the
// offset those of the response model; the row adds r ln P + (n - r) ln(1 - P)
// to the log-likelihood. These are the weights the classic fit iterates with,
// so its line is close to the maximum, but the classic fit stops when the
// slope moves by 0.5 % or less; these fits go on to full convergence.

// The rows of one dataset a likelihood is taken over: each row's log10 dose,
// insects tested and insects dead, and the dataset's control mortality c,
// 0 <= c < 1.
struct QuantalRows {
    std::vector<double> logDose;
    std::vector<double> sampleSize;
    std::vector<double> deadCount;
    double controlMortality = 0;
};

// The rows a completed Run kept (corrected mortality strictly between 0 and
// 1), with the Run's control mortality r0 / n0.
QuantalRows RowsOfRun(const AnalysisState& state);

// The log-likelihood of the line a + b x for the rows; -infinity where the
// line gives a dead row a mortality of 0 (or a surviving row one of 1).
double LineLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b);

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
// that, far below any printed digit.
inline constexpr double kRelativeChangeTolerance = 1e-10;
inline constexpr double kParameterChangeFloor = 1;
inline constexpr int kMaxLikelihoodIterations = 200;

// A fit of lines to one or several datasets at the maximum of their joint
// log-likelihood. Parameters are in the order LineSharing states.
struct LineFit {
    LineSharing sharing = LineSharing::Separate;
    ResponseModel model = ResponseModel::Probit;
    std::vector<double> parameters;
    // Each dataset's a and b, shared values repeated.
    std::vector<double> intercept;
    std::vector<double> slope;
    // Inverses of the observed information (minus the second derivatives of
    // the log-likelihood) and of the expected (Fisher) information at the
    // estimates, row by row; NaN when the matrix is singular.
    std::vector<double> covariance;
    std::vector<double> expectedCovariance;
    double logLikelihood = 0;
    std::vector<double> datasetLogLikelihood;  // each dataset's share of it
    int iterations = 0;                        // Newton steps taken (the most of any dataset for Separate)
    // Why there are no estimates, for the user; empty when the fit converged.
    std::string problem;
    int failedDataset = -1;  // the dataset at fault, where one is

    bool Converged() const { return problem.empty(); }
    int ParameterCount() const { return static_cast<int>(parameters.size()); }
    int InterceptIndex(int dataset) const;
    int SlopeIndex(int dataset) const;
    double Covariance(int i, int j) const;
    double ExpectedCovariance(int i, int j) const;
};

// Fits the lines by Newton-Raphson on the observed information (Fisher
// scoring where that is not positive definite), halving a step until the
// log-likelihood does not fall, from a start by weighted least squares of the
// model's quantiles of the corrected mortalities. Separate lines are fitted
// dataset by dataset. A fit that does not converge within
// kMaxLikelihoodIterations steps, or whose information matrix is singular
// (all doses of a line equal), gives a problem.
LineFit FitLines(const std::vector<QuantalRows>& datasets, LineSharing sharing,
                 ResponseModel model = ResponseModel::Probit);
