#include "core/likelihood_fit.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "output/status_text.h"
#include "tests/likelihood_check.h"
#include "tests/test_support.h"

namespace {

namespace check = likelihood_check;

const std::vector<DoseRow>& kExample = kExampleRows;
// Control mortality 2 of 50.
const std::vector<DoseRow> kResistant = {{0, 50, 2},   {10, 50, 6},  {15, 49, 14}, {22, 50, 23},
                                         {33, 48, 34}, {50, 50, 43}, {75, 50, 48}};
// Mortality falls with dose.
const std::vector<DoseRow> kFalling = {{0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}};
// Doses far from 1 (log doses near 3), so a and b are strongly correlated.
const std::vector<DoseRow> kLargeDoses = {{0, 40, 1},     {800, 40, 5},   {1000, 40, 12},
                                          {1250, 40, 21}, {1600, 40, 30}, {2000, 40, 37}};

// Each model and the independent evaluation's own writing of its distribution.
check::Tolerance ToleranceOf(ResponseModel model) {
    static const std::map<ResponseModel, check::Tolerance> tolerances = {
        {ResponseModel::Probit, check::Tolerance::Normal},
        {ResponseModel::Logit, check::Tolerance::Logistic},
        {ResponseModel::ComplementaryLogLog, check::Tolerance::Gumbel}};
    return tolerances.at(model);
}

}  // namespace

// One line for each model: the fit reaches the maximum that a simplex search
// of the likelihood, written out independently and started far away, finds.
TEST(LikelihoodFit, OneLineReachesTheMaximumOfTheLikelihood) {
    const struct {
        const char* name;
        std::vector<DoseRow> rows;
        ResponseModel model;
    } cases[] = {
        {"example probit", kExample, ResponseModel::Probit},
        {"control mortality probit", kResistant, ResponseModel::Probit},
        {"falling probit", kFalling, ResponseModel::Probit},
        {"large doses probit", kLargeDoses, ResponseModel::Probit},
        {"example logit", kExample, ResponseModel::Logit},
        {"control mortality cloglog", kResistant, ResponseModel::ComplementaryLogLog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelFit run = FitOrFail(c.rows);
        const LineFit fit = FitLines({RowsOfFit(run)}, LineSharing::Separate, c.model);
        ASSERT_TRUE(fit.Converged()) << LineFitStopText(fit.stop);

        const check::Dataset data = check::DatasetOfFit(run);
        std::vector<double> best = {0, 1};
        const double maximum = check::NelderMeadMaximum(
            [&](const std::vector<double>& p) {
                return check::LogLikelihood(data, ToleranceOf(c.model), p[0], p[1]);
            },
            best);
        EXPECT_TRUE(CloseTo(fit.logLikelihood, maximum, 11));
        EXPECT_GE(fit.logLikelihood, maximum - 1e-10);
        EXPECT_NEAR(fit.intercept[0], best[0], 1e-5 * (1 + std::fabs(best[0])));
        EXPECT_NEAR(fit.slope[0], best[1], 1e-5 * std::fabs(best[1]));
        EXPECT_EQ(fit.logLikelihood,
                  LineLogLikelihood(RowsOfFit(run), c.model, fit.intercept[0], fit.slope[0]));
    }
}

// The probit fit to convergence moves the classic line only a little: the
// classic one stops when the slope changes by 0.5 % or less.
TEST(LikelihoodFit, ProbitLineIsCloseToTheClassicFit) {
    for (const auto& rows : {kExample, kResistant, kLargeDoses}) {
        const ModelFit run = FitOrFail(rows);
        const LineFit fit = FitLines({RowsOfFit(run)}, LineSharing::Separate);
        ASSERT_TRUE(fit.Converged());
        EXPECT_TRUE(CloseTo(fit.slope[0], run.SlopeB(), 3));
        EXPECT_TRUE(CloseTo(fit.intercept[0] + fit.slope[0] * run.line.XBar(),
                            run.InterceptA() + run.SlopeB() * run.line.XBar(), 3));
        // The classic slope variance 1 / Sxx is the expected information's.
        EXPECT_TRUE(CloseTo(fit.ExpectedCovariance(1, 1), run.slopeVariance, 2));
    }
}

// The covariance is the inverse of minus the second derivatives of the
// log-likelihood at the maximum; here they are taken by central differences
// of the independent likelihood, for one line and for parallel lines.
TEST(LikelihoodFit, CovarianceIsTheInverseObservedInformation) {
    const ModelFit example = FitOrFail(kExample);
    const ModelFit resistant = FitOrFail(kResistant);
    const std::vector<check::Dataset> data = {check::DatasetOfFit(example),
                                              check::DatasetOfFit(resistant)};
    for (LineSharing sharing : {LineSharing::Separate, LineSharing::Parallel, LineSharing::Common}) {
        SCOPED_TRACE(static_cast<int>(sharing));
        const LineFit fit = FitLines({RowsOfFit(example), RowsOfFit(resistant)}, sharing);
        ASSERT_TRUE(fit.Converged());
        const int p = fit.ParameterCount();
        ASSERT_EQ(p, sharing == LineSharing::Separate ? 4 : sharing == LineSharing::Parallel ? 3 : 2);
        auto logLikelihood = [&](const std::vector<double>& theta) {
            double total = 0;
            for (int j = 0; j < 2; ++j) {
                total += check::LogLikelihood(data[j], check::Tolerance::Normal,
                                              theta[fit.InterceptIndex(j)], theta[fit.SlopeIndex(j)]);
            }
            return total;
        };
        // Minus the Hessian, then its inverse by Gauss-Jordan elimination.
        const double h = 1e-4;
        std::vector<std::vector<double>> information(p, std::vector<double>(2 * p, 0));
        for (int i = 0; i < p; ++i) {
            for (int j = 0; j < p; ++j) {
                auto at = [&](double di, double dj) {
                    std::vector<double> theta = fit.parameters;
                    theta[i] += di;
                    theta[j] += dj;
                    return logLikelihood(theta);
                };
                information[i][j] = -(at(h, h) - at(h, -h) - at(-h, h) + at(-h, -h)) / (4 * h * h);
            }
            information[i][p + i] = 1;
        }
        for (int col = 0; col < p; ++col) {
            const double pivot = information[col][col];
            for (double& v : information[col]) v /= pivot;
            for (int row = 0; row < p; ++row) {
                if (row == col) continue;
                const double factor = information[row][col];
                for (int k = 0; k < 2 * p; ++k) information[row][k] -= factor * information[col][k];
            }
        }
        for (int i = 0; i < p; ++i) {
            for (int j = 0; j < p; ++j) {
                const double expected = information[i][p + j];
                EXPECT_NEAR(fit.Covariance(i, j), expected,
                            1e-5 * std::sqrt(std::fabs(information[i][p + i] * information[j][p + j])))
                    << i << "," << j;
            }
        }
    }
}

TEST(LikelihoodFit, SharingLaysOutTheParameters) {
    const ModelFit example = FitOrFail(kExample);
    const ModelFit resistant = FitOrFail(kResistant);
    const ModelFit falling = FitOrFail(kFalling);
    const std::vector<QuantalRows> rows = {RowsOfFit(example), RowsOfFit(resistant), RowsOfFit(falling)};
    const LineFit separate = FitLines(rows, LineSharing::Separate);
    const LineFit parallel = FitLines(rows, LineSharing::Parallel);
    const LineFit common = FitLines(rows, LineSharing::Common);
    ASSERT_TRUE(separate.Converged() && parallel.Converged() && common.Converged());
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(separate.intercept[j], separate.parameters[2 * j]);
        EXPECT_EQ(separate.slope[j], separate.parameters[2 * j + 1]);
        EXPECT_EQ(parallel.intercept[j], parallel.parameters[j]);
        EXPECT_EQ(parallel.slope[j], parallel.parameters[3]);
        EXPECT_EQ(common.intercept[j], common.parameters[0]);
        EXPECT_EQ(common.slope[j], common.parameters[1]);
        // The separate lines are the datasets' own fits; they do not covary.
        const LineFit own = FitLines({rows[j]}, LineSharing::Separate);
        EXPECT_EQ(separate.datasetLogLikelihood[j], own.logLikelihood);
        EXPECT_EQ(separate.Covariance(2 * j, 2 * j + 1), own.Covariance(0, 1));
        EXPECT_EQ(separate.Covariance(2 * j, (2 * j + 2) % 6), 0);
    }
    // More freedom fits at least as well.
    EXPECT_GE(separate.logLikelihood, parallel.logLikelihood);
    EXPECT_GE(parallel.logLikelihood, common.logLikelihood);
    EXPECT_DOUBLE_EQ(
        common.datasetLogLikelihood[0] + common.datasetLogLikelihood[1] + common.datasetLogLikelihood[2],
        common.logLikelihood);
}

// A row without dead far below the line, where P is 0 to the last bit (a row a
// Run drops, but a fit with the natural mortality estimated keeps), adds
// nothing to the likelihood or its derivatives.
TEST(LikelihoodFit, RowWithNoDeadWhereTheLinePredictsNoneAddsNothing) {
    QuantalRows rows;
    rows.logDose = {0, 0.5, 1, 1.5};
    rows.sampleSize = {50, 50, 50, 50};
    rows.deadCount = {3, 15, 33, 46};
    const LineFit without = FitLines({rows}, LineSharing::Separate);
    ASSERT_TRUE(without.Converged()) << LineFitStopText(without.stop);
    rows.logDose.push_back(-40);
    rows.sampleSize.push_back(50);
    rows.deadCount.push_back(0);
    const LineFit with = FitLines({rows}, LineSharing::Separate);
    ASSERT_TRUE(with.Converged()) << LineFitStopText(with.stop);
    EXPECT_DOUBLE_EQ(with.slope[0], without.slope[0]);
    EXPECT_DOUBLE_EQ(with.logLikelihood, without.logLikelihood);
    EXPECT_DOUBLE_EQ(with.Covariance(1, 1), without.Covariance(1, 1));
}

TEST(LikelihoodFit, RefusesWhatCannotBeFitted) {
    QuantalRows equalDoses;
    equalDoses.logDose = {1, 1, 1};
    equalDoses.sampleSize = {10, 10, 10};
    equalDoses.deadCount = {2, 5, 7};
    const LineFit fit = FitLines({equalDoses}, LineSharing::Separate);
    EXPECT_FALSE(fit.Converged());
    EXPECT_EQ(fit.failedDataset, 0);
    EXPECT_NE(LineFitStopText(fit.stop).find("equal"), std::string::npos) << LineFitStopText(fit.stop);
    EXPECT_FALSE(FitLines({}, LineSharing::Common).Converged());
}
