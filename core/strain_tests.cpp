#include "core/strain_tests.h"

#include <algorithm>
#include <numeric>

#include "core/distribution_tails.h"

namespace {

// `datasets` are the set's numbers of the fit's datasets, in its order.
TestStatus FitFailed(TestedLines lines, const LineFit& fit, const std::vector<int>& datasets) {
    TestStatus status;
    status.stop = TestStop::FitFailed;
    status.lines = lines;
    status.fit = fit.stop;
    if (fit.failedDataset >= 0 && fit.failedDataset < static_cast<int>(datasets.size())) {
        status.dataset = datasets[fit.failedDataset];
    }
    return status;
}

LikelihoodRatioTest Unavailable(TestStatus status) {
    LikelihoodRatioTest test;
    test.status = status;
    return test;
}

}  // namespace

PooledHeterogeneity PoolHeterogeneity(const std::vector<ModelFit>& fits) {
    PooledHeterogeneity pooled;
    for (const ModelFit& fit : fits) {
        pooled.chiSquare += fit.chiSquare;
        pooled.df += fit.line.degreesOfFreedom;
        if (fit.line.Heterogeneous()) pooled.anyHeterogeneous = true;
    }
    if (pooled.df > 0) pooled.h = std::max(1.0, pooled.chiSquare / pooled.df);
    return pooled;
}

// df is the number of parameters the reduced model gives up; it divides the statistic, so it must
// be above 0. Log-likelihoods of -10 and -13 on 2 df give LR = 6; for heterogeneous data with h =
// 1.5, F = 6 / 2 / 1.5 = 2.
LikelihoodRatioTest LikelihoodRatio(double fullLogLikelihood, double reducedLogLikelihood, int df,
                                    const PooledHeterogeneity& heterogeneity) {
    LikelihoodRatioTest test;
    // The fuller model can only fit better; a difference below 0 is rounding.
    test.statistic = std::max(0.0, 2 * (fullLogLikelihood - reducedLogLikelihood));
    test.df = df;
    test.chiSquarePValue = ChiSquareUpperTail(test.statistic, df);
    if (heterogeneity.anyHeterogeneous && heterogeneity.df > 0) {
        test.scaledByHeterogeneity = true;
        test.h = heterogeneity.h;
        test.denominatorDf = heterogeneity.df;
        test.fStatistic = test.statistic / df / heterogeneity.h;
        test.fPValue = FUpperTail(test.fStatistic, df, heterogeneity.df);
    }
    return test;
}

// Sorts indices instead of values, so that each result can be written back to its place. For 0.04,
// 0.01, 0.03 the scaled values in rising order are 0.03, 0.06 and 0.04; the running maximum lifts
// the last to 0.06, and the result is 0.06, 0.03, 0.06.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues) {
    const std::size_t m = pValues.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t i, std::size_t j) { return pValues[i] < pValues[j]; });
    std::vector<double> adjusted(m);
    double running = 0;
    for (std::size_t rank = 0; rank < m; ++rank) {
        const double scaled = std::min(1.0, static_cast<double>(m - rank) * pValues[order[rank]]);
        running = std::max(running, scaled);
        adjusted[order[rank]] = running;
    }
    return adjusted;
}

namespace {

// The tests of the datasets with their own lines already fitted.
StrainTests TestFitted(const std::vector<Dataset>& datasets, std::vector<ModelFit> fits, int reference,
                       const FitChoice& choice) {
    StrainTests tests;
    tests.choice = choice;
    tests.reference = reference;
    tests.fits = std::move(fits);
    const int k = static_cast<int>(datasets.size());
    if (k < 2) {
        tests.status.stop = TestStop::FewerThanTwoDatasets;
        return tests;
    }
    for (int i = 0; i < k; ++i) (tests.fits[i].Fitted() ? tests.tested : tests.leftOut).push_back(i);
    if (tests.tested.size() < 2) {
        tests.status.stop = TestStop::FewerThanTwoFitted;
        return tests;
    }
    const ResponseModel model = choice.model;
    const NaturalMortality natural = choice.natural;
    std::vector<QuantalRows> rows;
    std::vector<ModelFit> testedFits;
    for (int i : tests.tested) {
        rows.push_back(RowsOfDataset(datasets[i]));
        testedFits.push_back(tests.fits[i]);
    }
    tests.heterogeneity = PoolHeterogeneity(testedFits);
    const int m = static_cast<int>(tests.tested.size());

    tests.separate = FitLines(rows, LineSharing::Separate, model, natural);
    tests.parallel = FitLines(rows, LineSharing::Parallel, model, natural);
    tests.common = FitLines(rows, LineSharing::Common, model, natural);
    if (!tests.separate.Converged()) {
        const TestStatus problem = FitFailed(TestedLines::Separate, tests.separate, tests.tested);
        tests.equality = Unavailable(problem);
        tests.parallelism = Unavailable(problem);
    } else {
        tests.equality = tests.common.Converged()
                             ? LikelihoodRatio(tests.separate.logLikelihood, tests.common.logLikelihood,
                                               2 * (m - 1), tests.heterogeneity)
                             : Unavailable(FitFailed(TestedLines::Common, tests.common, tests.tested));
        tests.parallelism =
            tests.parallel.Converged()
                ? LikelihoodRatio(tests.separate.logLikelihood, tests.parallel.logLikelihood, m - 1,
                                  tests.heterogeneity)
                : Unavailable(FitFailed(TestedLines::Parallel, tests.parallel, tests.tested));
    }

    // Pairs: each strain's own maximum comes from the separate fit; only the
    // pair's common line is new.
    std::vector<double> pValues;
    for (int i = 0; i < m; ++i) {
        for (int j = i + 1; j < m; ++j) {
            PairwiseEquality pair;
            pair.first = tests.tested[i];
            pair.second = tests.tested[j];
            const LineFit common = FitLines({rows[i], rows[j]}, LineSharing::Common, model, natural);
            if (!tests.separate.Converged()) {
                pair.test = tests.equality;
            } else if (!common.Converged()) {
                pair.test =
                    Unavailable(FitFailed(TestedLines::PairCommon, common, {pair.first, pair.second}));
            } else {
                pair.test = LikelihoodRatio(
                    tests.separate.datasetLogLikelihood[i] + tests.separate.datasetLogLikelihood[j],
                    common.logLikelihood, 2, tests.heterogeneity);
            }
            // A pair without a test still counts among the m (m - 1) / 2, as if
            // its p were 1, so that the others are not adjusted less.
            pValues.push_back(pair.test.Available() ? pair.test.PValue() : 1.0);
            tests.pairs.push_back(pair);
        }
    }
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    for (std::size_t p = 0; p < tests.pairs.size(); ++p) {
        PairwiseEquality& pair = tests.pairs[p];
        pair.adjustedPValue = pair.test.Available() ? adjusted[p] : UnavailableValue();
    }

    if (tests.fits[reference].Fitted()) {
        for (int i : tests.tested) {
            if (i == reference) continue;
            tests.parallelismToReference.push_back(
                {i, TestParallelism(tests.fits[reference].line, tests.fits[i].line)});
        }
    }
    return tests;
}

}  // namespace

StrainTests TestStrains(const std::vector<Dataset>& datasets, int reference, const FitChoice& choice) {
    std::vector<ModelFit> fits;
    for (const Dataset& dataset : datasets) fits.push_back(FitModel(dataset, choice));
    return TestFitted(datasets, std::move(fits), reference, choice);
}

StrainTests TestStrains(const StrainSet& set) {
    std::vector<Dataset> datasets;
    for (const Strain& strain : set.Strains()) datasets.push_back(strain.dataset);
    return TestStrains(datasets, set.ReferenceIndex(), set.Choice());
}
