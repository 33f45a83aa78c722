#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/likelihood_fit.h"
#include "core/model_fit.h"
#include "core/strain_comparison.h"
#include "core/strain_set.h"

// Likelihood-ratio tests across the lines of several strains: are all lines
// one line (equality), do they share one slope (parallelism), and which pairs
// of strains differ.

inline constexpr double kTestLevel = 0.05;

// The heterogeneity of the datasets taken together. When any dataset is
// heterogeneous by the Run's rule (its chi-square above the 5 % point for its
// df, so h > 1), the binomial variance understates the scatter of all of them:
// the tests then divide each likelihood ratio by the pooled factor
// h = sum of chi-squares / sum of df and use the F distribution. h is never
// taken below 1: datasets that scatter less than the binomial allows do not
// make the binomial variance too large, and a heterogeneous dataset must not
// make a test stronger than it is without it (with the others fitting well
// the sum of chi-squares can fall below the sum of df).
struct PooledHeterogeneity {
    bool anyHeterogeneous = false;
    double chiSquare = 0;  // sum over the datasets
    int df = 0;            // sum over the datasets
    double h = 1;          // chiSquare / df, or 1 when that is below 1

    // The pooled chi-square is below its df, so h is taken as 1.
    bool RaisedToOne() const { return df > 0 && chiSquare < df; }
};

PooledHeterogeneity PoolHeterogeneity(const std::vector<ModelFit>& fits);

// Why a test, or every test of a comparison, is missing.
enum class TestStop {
    None,
    FewerThanTwoDatasets,  // fewer than two datasets to compare
    FewerThanTwoFitted,    // fewer than two datasets whose own lines could be fitted
    TooManyDatasets,       // more than kMaxStrains datasets
    FitFailed,             // a fit of lines the test needs failed: `lines`, `dataset`, `fit`
};

// The lines of the datasets tested that a test fits.
enum class TestedLines { Separate, Common, Parallel, PairCommon };

struct TestStatus {
    TestStop stop = TestStop::None;
    TestedLines lines = TestedLines::Separate;
    int dataset = -1;  // the comparison's number of the dataset at fault (from 0), or -1
    LineFitStop fit = LineFitStop::None;

    bool Ok() const { return stop == TestStop::None; }
};

// LR = 2 (l of the fuller model - l of the reduced one) on df degrees of
// freedom, with p from the chi-square distribution; or, for heterogeneous
// data, F = (LR / df) / h on (df, pooled df) with p from the F distribution,
// the test of nested binomial models whose scatter exceeds the binomial
// (McCullagh and Nelder, Generalized Linear Models, on over-dispersion).
struct LikelihoodRatioTest {
    double statistic = 0;  // LR
    int df = 0;
    double chiSquarePValue = 0;
    bool scaledByHeterogeneity = false;
    double h = 1;
    int denominatorDf = 0;
    double fStatistic = 0;
    double fPValue = 0;
    TestStatus status;  // why there is no test (a fit did not converge); Ok otherwise

    bool Available() const { return status.Ok(); }
    // The p-value the verdict rests on: F's for heterogeneous data, else chi-square's.
    double PValue() const { return scaledByHeterogeneity ? fPValue : chiSquarePValue; }
    // The reduced model is rejected at the 5 % level.
    bool Rejected() const { return Available() && PValue() < kTestLevel; }
};

LikelihoodRatioTest LikelihoodRatio(double fullLogLikelihood, double reducedLogLikelihood, int df,
                                    const PooledHeterogeneity& heterogeneity);

// Holm's step-down adjustment of p-values (Holm 1979) for testing them all at once: the
// i-th smallest is multiplied by (m - i + 1), the results are made
// non-decreasing in that order and capped at 1; returned in the given order.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues);

// The test of equality of two strains' lines (2 df) and its p-value adjusted
// over all pairs.
struct PairwiseEquality {
    int first = 0;
    int second = 0;
    LikelihoodRatioTest test;
    double adjustedPValue = 0;

    bool Different() const { return test.Available() && adjustedPValue < kTestLevel; }
};

// The chi-square test of parallelism of one strain's line with the
// reference's, as probit-batch --compare gives it, on the lines of the
// comparison's model and fit.
struct ReferenceParallelism {
    int strain = 0;
    ParallelismTest test;
};

struct StrainTests {
    FitChoice choice;  // the model of the likelihoods; the fit of each dataset's own line
    int reference = 0;
    TestStatus status;           // fewer than two datasets whose lines were fitted: no test at all
    std::vector<ModelFit> fits;  // each dataset's own line by the choice
    // The datasets tested, in order: those whose own lines were fitted. The
    // others are left out of every test (and named, with why, from `fits`).
    std::vector<int> tested;
    std::vector<int> leftOut;
    // The lines of the datasets tested, in the order of `tested`.
    LineFit separate;
    LineFit parallel;
    LineFit common;
    PooledHeterogeneity heterogeneity;
    LikelihoodRatioTest equality;     // separate against common, 2 (k - 1) df
    LikelihoodRatioTest parallelism;  // separate against parallel, k - 1 df
    std::vector<PairwiseEquality>
        pairs;  // each pair of the datasets tested, (0,1), (0,2), ... by dataset
    // Every dataset tested but the reference; none when the reference's line
    // was not fitted.
    std::vector<ReferenceParallelism> parallelismToReference;

    bool Available() const { return status.Ok(); }
};

// All tests for k datasets against the reference index, by the choice's model, over the
// datasets whose own lines by the choice could be fitted: one that cannot be
// fitted is left out of every test, not the reason for none. The
// likelihoods are taken over every treated row of each dataset with its
// control mortality fixed, or, with the natural mortality estimated, with
// each dataset's own c estimated in every model (a common line shares a and
// b, never c); the three models are fitted to full convergence. The pooled
// heterogeneity and the parallelism with the reference use each dataset's
// own line by the choice (for the default, its Run's).
StrainTests TestStrains(const std::vector<Dataset>& datasets, int reference,
                        const FitChoice& choice = {});
// By the set's choice.
StrainTests TestStrains(const StrainSet& set);
