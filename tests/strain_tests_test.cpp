#include "core/strain_tests.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/distribution_tails.h"
#include "output/analysed_file.h"
#include "output/status_text.h"
#include "tests/likelihood_check.h"
#include "tests/model_fit_check.h"
#include "tests/test_support.h"

namespace {

namespace check = likelihood_check;

Dataset ExampleRun(const char* name) {
    const AnalysedFile file = AnalyseDataFile(std::string(PROBIT_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(file.Ok()) << file.problem;
    return file.dataset;
}

// Heterogeneous: chi-square about 14.6 with 3 df.
const std::vector<DoseRow> kScattered = {{0, 100, 0},   {5, 100, 8},   {10, 100, 40},
                                         {20, 100, 45}, {40, 100, 88}, {80, 100, 95}};

// Doses at 0 % (1) and 100 % (32) corrected mortality, which the classic fit
// leaves out and every likelihood takes in.
const std::vector<DoseRow> kZeroAndHundred = {{0, 50, 4},  {1, 50, 1},   {2, 50, 8},  {4, 50, 17},
                                              {8, 50, 31}, {16, 50, 44}, {32, 50, 50}};

// The maximum over lines that share parameters as `sharing` says, by the
// simplex search of the independently written likelihood, started at a = 0
// and b = 1 for every line.
double IndependentMaximum(const std::vector<check::Dataset>& data, LineSharing sharing) {
    const int k = static_cast<int>(data.size());
    // Picks line j's intercept and slope out of the flat parameter vector. With three parallel
    // lines p is {a0, a1, a2, b}, so the shared slope sits at p[k] = p[3]; a common line is just
    // {a, b}, whatever j is.
    auto lineOf = [&](const std::vector<double>& p, int j) -> std::pair<double, double> {
        switch (sharing) {
        case LineSharing::Separate:
            return {p[2 * j], p[2 * j + 1]};
        case LineSharing::Parallel:
            return {p[j], p[k]};
        case LineSharing::Common:
            break;
        }
        return {p[0], p[1]};
    };
    std::vector<double> start;
    if (sharing == LineSharing::Separate) {
        // Independent lines: one search each, which the simplex handles best.
        double total = 0;
        // With nothing shared, the joint log-likelihood is a sum of terms with no parameter in
        // common, so its maximum is the sum of the single maxima. Searching two parameters at a
        // time gives the same answer as one search over 2k.
        for (const check::Dataset& d : data) {
            std::vector<double> line = {0, 1};
            total += check::NelderMeadMaximum(
                [&](const std::vector<double>& p) {
                    return check::LogLikelihood(d, check::Tolerance::Normal, p[0], p[1]);
                },
                line);
        }
        return total;
    }
    // The layout must match `lineOf`: k zeros and then the slope for parallel lines, one zero and
    // then the slope for a common line. For k = 3 that gives {0, 0, 0, 1} and {0, 1}.
    start = sharing == LineSharing::Parallel ? std::vector<double>(k, 0) : std::vector<double>{0};
    start.push_back(1);
    return check::NelderMeadMaximum(
        [&](const std::vector<double>& p) {
            double total = 0;
            for (int j = 0; j < k; ++j) {
                const auto [a, b] = lineOf(p, j);
                total += check::LogLikelihood(data[j], check::Tolerance::Normal, a, b);
            }
            return total;
        },
        start);
}

}  // namespace

// Every likelihood ratio, overall and for each pair, against ratios of the
// maxima found by the simplex search.
TEST(StrainTests, LikelihoodRatiosAgreeWithAnIndependentMaximisation) {
    const Dataset example = ExampleRun("example.txt");
    const Dataset resistant = ExampleRun("resistant.txt");
    const Dataset field = ExampleRun("field.txt");
    const Dataset zeroAndHundred = DatasetOfRows(kZeroAndHundred);
    const std::vector<std::vector<Dataset>> groups = {
        {example, resistant, field},  // the field line is not parallel
        {example, resistant},         // parallel: a small parallelism ratio
        {example, zeroAndHundred},    // the likelihoods over every treated row
    };
    for (const auto& runs : groups) {
        SCOPED_TRACE(runs.size());
        const StrainTests tests = TestStrains(runs, 0);
        ASSERT_TRUE(tests.Available());
        ASSERT_TRUE(tests.equality.Available() && tests.parallelism.Available());
        const int k = static_cast<int>(runs.size());
        std::vector<check::Dataset> data;
        for (const Dataset& run : runs) data.push_back(check::DatasetOfRows(RowsOf(run)));

        const double separate = IndependentMaximum(data, LineSharing::Separate);
        const double parallel = IndependentMaximum(data, LineSharing::Parallel);
        const double common = IndependentMaximum(data, LineSharing::Common);
        EXPECT_EQ(tests.equality.df, 2 * (k - 1));
        EXPECT_EQ(tests.parallelism.df, k - 1);
        EXPECT_TRUE(CloseTo(tests.equality.statistic, 2 * (separate - common), 6));
        EXPECT_TRUE(CloseTo(tests.parallelism.statistic, 2 * (separate - parallel), 6));

        ASSERT_EQ(tests.pairs.size(), static_cast<std::size_t>(k * (k - 1) / 2));
        for (const PairwiseEquality& pair : tests.pairs) {
            const std::vector<check::Dataset> two = {data[pair.first], data[pair.second]};
            const double pairSeparate = IndependentMaximum(two, LineSharing::Separate);
            const double pairCommon = IndependentMaximum(two, LineSharing::Common);
            EXPECT_EQ(pair.test.df, 2);
            EXPECT_TRUE(CloseTo(pair.test.statistic, 2 * (pairSeparate - pairCommon), 6))
                << pair.first << " and " << pair.second;
        }
    }
}

TEST(StrainTests, HolmAdjustment) {
    const struct {
        std::vector<double> p, adjusted;
    } cases[] = {
        {{}, {}},
        {{0.04}, {0.04}},
        {{0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},  // later ranks never fall below earlier
        {{0.5, 0.6, 0.01}, {1, 1, 0.03}},                       // capped at 1
        {{0.02, 0.02, 0.02}, {0.06, 0.06, 0.06}},               // ties
        {{0.4, 0.3}, {0.6, 0.6}},
    };
    for (const auto& c : cases) {
        const std::vector<double> adjusted = HolmAdjusted(c.p);
        ASSERT_EQ(adjusted.size(), c.adjusted.size());
        for (std::size_t i = 0; i < adjusted.size(); ++i) {
            EXPECT_DOUBLE_EQ(adjusted[i], c.adjusted[i]) << i;
        }
    }
}

// With a heterogeneous dataset every ratio is tested as F on (df, sum of df)
// with the pooled h; without one, as chi-square. The pairs are adjusted by
// Holm over all three and in pair order.
TEST(StrainTests, HeterogeneousDataTurnEveryTestIntoAnF) {
    const Dataset example = ExampleRun("example.txt");
    const Dataset resistant = ExampleRun("resistant.txt");
    const Dataset scattered = DatasetOfRows(kScattered);
    ASSERT_GT(FitModel(scattered).line.heterogeneityFactor, 1);

    const StrainTests plain = TestStrains({example, resistant}, 0);
    EXPECT_FALSE(plain.heterogeneity.anyHeterogeneous);
    EXPECT_FALSE(plain.equality.scaledByHeterogeneity);
    EXPECT_EQ(plain.equality.PValue(), ChiSquareUpperTail(plain.equality.statistic, 2));

    const StrainTests tests = TestStrains({example, scattered, resistant}, 0);
    const double h =
        (FitModel(example).chiSquare + FitModel(scattered).chiSquare + FitModel(resistant).chiSquare) /
        (3 + 3 + 4);
    EXPECT_TRUE(tests.heterogeneity.anyHeterogeneous);
    EXPECT_DOUBLE_EQ(tests.heterogeneity.h, h);
    EXPECT_EQ(tests.heterogeneity.df, 10);
    for (const LikelihoodRatioTest* test : {&tests.equality, &tests.parallelism, &tests.pairs[0].test,
                                            &tests.pairs[1].test, &tests.pairs[2].test}) {
        ASSERT_TRUE(test->scaledByHeterogeneity);
        EXPECT_EQ(test->denominatorDf, 10);
        EXPECT_DOUBLE_EQ(test->fStatistic, test->statistic / test->df / h);
        EXPECT_DOUBLE_EQ(test->PValue(), FUpperTail(test->fStatistic, test->df, 10));
    }
    EXPECT_EQ(tests.pairs[0].first, 0);
    EXPECT_EQ(tests.pairs[0].second, 1);
    EXPECT_EQ(tests.pairs[2].first, 1);
    EXPECT_EQ(tests.pairs[2].second, 2);
    const std::vector<double> adjusted = HolmAdjusted(
        {tests.pairs[0].test.PValue(), tests.pairs[1].test.PValue(), tests.pairs[2].test.PValue()});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tests.pairs[i].adjustedPValue, adjusted[i]);
}

// The classic slope test of each dataset with the reference, whichever it is.
TEST(StrainTests, ParallelismWithTheReference) {
    const Dataset example = ExampleRun("example.txt");
    const Dataset resistant = ExampleRun("resistant.txt");
    const Dataset field = ExampleRun("field.txt");
    const StrainTests tests = TestStrains({example, resistant, field}, 1);
    ASSERT_EQ(tests.parallelismToReference.size(), 2u);
    EXPECT_EQ(tests.parallelismToReference[0].strain, 0);
    EXPECT_EQ(tests.parallelismToReference[0].test.chiSquare,
              TestParallelism(FitModel(resistant).line, FitModel(example).line).chiSquare);
    EXPECT_EQ(tests.parallelismToReference[1].strain, 2);
    EXPECT_EQ(tests.parallelismToReference[1].test.chiSquare,
              TestParallelism(FitModel(resistant).line, FitModel(field).line).chiSquare);
    // The field population's line is plainly steeper or shallower than both others.
    EXPECT_FALSE(tests.parallelismToReference[1].test.parallel);
    EXPECT_TRUE(tests.parallelism.Rejected());
    EXPECT_TRUE(tests.equality.Rejected());

    const StrainTests one = TestStrains({example}, 0);
    EXPECT_FALSE(one.Available());
    EXPECT_TRUE(one.pairs.empty());
}

// With the natural mortality estimated each dataset keeps its own c in every
// model, a common line sharing only a and b: the three maxima, and so every
// likelihood ratio, against an independent maximisation over (lines, c1, c2).
TEST(StrainTests, NaturalMortalityEstimatedInEveryModel) {
    namespace independent = model_check;
    const std::vector<DoseRow> resistant = {{0, 50, 2},   {10, 50, 6},  {15, 49, 14}, {22, 50, 23},
                                            {33, 48, 34}, {50, 50, 43}, {75, 50, 48}};
    const std::vector<DoseRow> field = {{0, 50, 3},   {4, 50, 7},   {8, 49, 10},   {16, 50, 19},
                                        {32, 50, 26}, {64, 48, 36}, {128, 50, 44}, {256, 50, 47}};
    const Dataset first = DatasetOfRows(resistant);
    const Dataset second = DatasetOfRows(field);
    const FitChoice choice = {ResponseModel::Logit, FitMethod::MaximumLikelihood,
                              NaturalMortality::Estimated};
    const StrainTests tests = TestStrains({first, second}, 0, choice);
    ASSERT_TRUE(tests.Available()) << TestStatusText(tests.status);
    ASSERT_TRUE(tests.equality.Available() && tests.parallelism.Available())
        << TestStatusText(tests.equality.status);

    const independent::Rows rows[] = {independent::RowsOf(resistant), independent::RowsOf(field)};
    const auto model = independent::Model::Logistic;
    // theta: the lines' parameters as `lineOf` reads them, then c1 and c2.
    auto maximum = [&](int lineParameters, auto lineOf) {
        independent::Point theta(lineParameters, 0);
        theta[lineParameters - 1] = 1;
        theta.insert(theta.end(), {0.05L, 0.05L});
        const independent::Function logLikelihood = [&](const independent::Point& p) {
            independent::Real total = 0;
            for (int j = 0; j < 2; ++j) {
                const auto [a, b] = lineOf(p, j);
                total += independent::LogLikelihood(rows[j], model, {a, b, p[lineParameters + j]}, 0);
            }
            return total;
        };
        independent::Maximise(logLikelihood, theta);
        return std::pair{logLikelihood(theta), theta};
    };
    using Line = std::pair<independent::Real, independent::Real>;
    const auto [separate, separateTheta] = maximum(4, [](const independent::Point& p, int j) {
        return Line{p[2 * j], p[2 * j + 1]};
    });
    const auto [parallel, parallelTheta] = maximum(3, [](const independent::Point& p, int j) {
        return Line{p[j], p[2]};
    });
    const auto [common, commonTheta] = maximum(2, [](const independent::Point& p, int) {
        return Line{p[0], p[1]};
    });

    EXPECT_NEAR(tests.separate.logLikelihood, static_cast<double>(separate), 1e-9 * std::fabs(separate));
    EXPECT_NEAR(tests.parallel.logLikelihood, static_cast<double>(parallel), 1e-9 * std::fabs(parallel));
    EXPECT_NEAR(tests.common.logLikelihood, static_cast<double>(common), 1e-9 * std::fabs(common));
    EXPECT_TRUE(CloseTo(tests.equality.statistic, static_cast<double>(2 * (separate - common)), 6));
    EXPECT_TRUE(CloseTo(tests.parallelism.statistic, static_cast<double>(2 * (separate - parallel)), 6));
    for (int j = 0; j < 2; ++j) {
        EXPECT_TRUE(
            CloseTo(tests.separate.naturalMortality[j], static_cast<double>(separateTheta[4 + j]), 7));
        EXPECT_TRUE(
            CloseTo(tests.parallel.naturalMortality[j], static_cast<double>(parallelTheta[3 + j]), 7));
        EXPECT_TRUE(
            CloseTo(tests.common.naturalMortality[j], static_cast<double>(commonTheta[2 + j]), 7));
        // Each dataset's own line in the table is its separate line.
        EXPECT_EQ(tests.fits[j].naturalMortality, tests.separate.naturalMortality[j]);
    }
    EXPECT_TRUE(CloseTo(tests.parallel.slope[0], static_cast<double>(parallelTheta[2]), 7));
}

// A dataset whose line cannot be fitted is left out of every test, named,
// and the others are tested as if it had not been given; with fewer than two
// left, there is no test.
TEST(StrainTests, ADatasetThatCannotBeFittedIsLeftOut) {
    const Dataset example = ExampleRun("example.txt");
    const Dataset resistant = ExampleRun("resistant.txt");
    const Dataset field = ExampleRun("field.txt");
    // No natural deaths to estimate c from; and, for the classic fit, rows on
    // which Run stops (only two doses between 0 % and 100 %).
    const Dataset runStops =
        DatasetOfRows({{0, 50, 0}, {1, 50, 0}, {2, 50, 20}, {4, 50, 45}, {8, 50, 50}});
    const FitChoice estimated = {ResponseModel::Logit, FitMethod::MaximumLikelihood,
                                 NaturalMortality::Estimated};
    const struct {
        const char* name;
        std::vector<Dataset> runs;
        FitChoice choice;
        std::vector<int> leftOut;
    } cases[] = {
        {"c cannot be estimated", {resistant, example, field}, estimated, {1}},
        {"Run stops", {example, runStops, resistant}, {}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StrainTests tests = TestStrains(c.runs, 0, c.choice);
        ASSERT_TRUE(tests.Available()) << TestStatusText(tests.status);
        EXPECT_EQ(tests.leftOut, c.leftOut);
        EXPECT_EQ(tests.tested, (std::vector<int>{0, 2}));
        EXPECT_FALSE(tests.fits[1].Fitted());
        const StrainTests without = TestStrains({c.runs[0], c.runs[2]}, 0, c.choice);
        EXPECT_EQ(tests.equality.statistic, without.equality.statistic);
        EXPECT_EQ(tests.equality.df, 2);
        EXPECT_EQ(tests.parallelism.statistic, without.parallelism.statistic);
        ASSERT_EQ(tests.pairs.size(), 1u);
        EXPECT_EQ(tests.pairs[0].first, 0);
        EXPECT_EQ(tests.pairs[0].second, 2);
        EXPECT_EQ(tests.pairs[0].test.statistic, without.pairs[0].test.statistic);
        ASSERT_EQ(tests.parallelismToReference.size(), 1u);
        EXPECT_EQ(tests.parallelismToReference[0].strain, 2);
    }
    // The maximum-likelihood fits take the rows on which Run stops.
    const StrainTests ml = TestStrains({example, runStops, resistant}, 0,
                                       {ResponseModel::Probit, FitMethod::MaximumLikelihood});
    EXPECT_TRUE(ml.leftOut.empty());
    EXPECT_EQ(ml.pairs.size(), 3u);

    const StrainTests none = TestStrains({example, runStops}, 0);
    EXPECT_FALSE(none.Available());
    EXPECT_EQ(none.leftOut, (std::vector<int>{1}));
    EXPECT_EQ(TestStatusText(none.status),
              "No test: the tests need two or more datasets whose lines could be fitted.");
}

// A heterogeneous dataset among others that fit well can make the pooled
// chi-square smaller than its df; h is then 1, never below: heterogeneity
// widens a test and never narrows it. A pair's F on (2, d) df has the tail
// (1 + 2F / d)^(-d / 2), which with h = 1 is (1 + LR / d)^(-d / 2), never
// below the chi-square's e^(-LR / 2).
TEST(StrainTests, PooledHeterogeneityIsNeverBelowOne) {
    const Dataset example = ExampleRun("example.txt");
    const Dataset resistant = ExampleRun("resistant.txt");
    // Three doses: chi-square 5.43 with 1 df, heterogeneous.
    const Dataset scattered = DatasetOfRows({{0, 100, 0}, {1, 100, 25}, {2, 100, 64}, {4, 100, 74}});
    ASSERT_GT(FitModel(scattered).line.heterogeneityFactor, 1);
    const double pooledChiSquare =
        FitModel(example).chiSquare + FitModel(resistant).chiSquare + FitModel(scattered).chiSquare;
    ASSERT_LT(pooledChiSquare, 8);  // below its 3 + 4 + 1 df

    const StrainTests tests = TestStrains({example, resistant, scattered}, 0);
    ASSERT_TRUE(tests.Available()) << TestStatusText(tests.status);
    EXPECT_TRUE(tests.heterogeneity.anyHeterogeneous);
    EXPECT_TRUE(tests.heterogeneity.RaisedToOne());
    EXPECT_DOUBLE_EQ(tests.heterogeneity.chiSquare, pooledChiSquare);
    EXPECT_EQ(tests.heterogeneity.h, 1);
    const std::vector<check::Dataset> data = {check::DatasetOfRows(RowsOf(example)),
                                              check::DatasetOfRows(RowsOf(resistant))};
    const double lr = 2 * (IndependentMaximum(data, LineSharing::Separate) -
                           IndependentMaximum(data, LineSharing::Common));
    const PairwiseEquality& pair = tests.pairs[0];
    ASSERT_EQ(pair.second, 1);
    ASSERT_TRUE(pair.test.scaledByHeterogeneity);
    EXPECT_TRUE(CloseTo(pair.test.statistic, lr, 6));
    EXPECT_TRUE(CloseTo(pair.test.PValue(), std::pow(1 + lr / 8, -4), 5));
    EXPECT_GE(pair.test.PValue(), std::exp(-lr / 2));
}
