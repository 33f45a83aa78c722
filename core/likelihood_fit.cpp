#include "core/likelihood_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/portable_math.h"

namespace {

// Stands for a point where the likelihood is undefined or zero. Compared with a finite
// log-likelihood it loses, so the step search rejects such a point without a special case.
constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
// Sixty halvings shrink a step to about 1e-18 of its length, which for a step of ordinary size is
// below the spacing of doubles, so further halving would not move the parameters.
constexpr int kMaxHalvings = 60;

// Where each dataset's a, b and (when estimated) c sit in the parameter vector.
struct ParameterLayout {
    // The vectors are indexed by dataset and hold positions in theta. Datasets that share a
    // parameter hold the same position, so their derivatives add up in one place without further
    // code.
    std::vector<int> intercept;
    std::vector<int> slope;
    std::vector<int> natural;  // -1 where c is held fixed
    int count = 0;
};

// Line parameters come first, natural mortalities last. Three parallel datasets with estimated
// mortality give intercepts 0, 1, 2, slope 3 for each, natural 4, 5, 6 and a count of 7.
// InterceptIndex, SlopeIndex and NaturalMortalityIndex repeat this arithmetic and must agree with
// it.
ParameterLayout LayoutOf(LineSharing sharing, int datasets, NaturalMortality natural) {
    ParameterLayout layout;
    for (int j = 0; j < datasets; ++j) {
        switch (sharing) {
        case LineSharing::Separate:
            layout.intercept.push_back(2 * j);
            layout.slope.push_back(2 * j + 1);
            break;
        case LineSharing::Parallel:
            layout.intercept.push_back(j);
            layout.slope.push_back(datasets);
            break;
        case LineSharing::Common:
            layout.intercept.push_back(0);
            layout.slope.push_back(1);
            break;
        }
    }
    layout.count = sharing == LineSharing::Separate   ? 2 * datasets
                   : sharing == LineSharing::Parallel ? datasets + 1
                                                      : 2;
    for (int j = 0; j < datasets; ++j) {
        // The count still holds the number of line parameters here, so the first estimated c lands
        // directly after them and each one lengthens the vector by one.
        layout.natural.push_back(natural == NaturalMortality::Estimated ? layout.count++ : -1);
    }
    return layout;
}

// A dataset's natural mortality at the parameters: its own estimate, or the
// control's value held fixed.
double NaturalMortalityAt(const QuantalRows& rows, int index, const std::vector<double>& theta) {
    return index >= 0 ? theta[index] : rows.controlMortality;
}

// Every estimated natural mortality lies strictly between 0 and 1, where the
// likelihood is defined.
bool NaturalMortalitiesInside(const ParameterLayout& layout, const std::vector<double>& theta) {
    for (int index : layout.natural) {
        // Written as a negated "inside" test so that a NaN, which fails both comparisons, is
        // rejected too.
        if (index >= 0 && !(theta[index] > 0 && theta[index] < 1)) return false;
    }
    return true;
}

// One row's share of the log-likelihood; r ln P is 0 when no insect died
// whatever P, and likewise for the survivors.
double RowLogLikelihood(double n, double r, double logP, double logQ) {
    double value = 0;
    // The guards prevent 0 times minus infinity, which is NaN. With n = 20, r = 0 and P = 0 the
    // first term is skipped and the row gives 20 ln 1 = 0.
    if (r > 0) value += r * logP;
    if (n - r > 0) value += (n - r) * logQ;
    return value;
}

// The log-likelihood with its gradient and both information matrices (row
// by row, parameter count squared).
struct Derivatives {
    double logLikelihood = 0;
    std::vector<double> datasetLogLikelihood;
    std::vector<double> gradient;
    std::vector<double> observed;
    std::vector<double> expected;
};

// Adds one row's w (1, x)(1, x)' into the rows and columns of its line's a and b.
void AddOuterProduct(std::vector<double>& m, int p, int ia, int ib, double x, double w) {
    // Needs ia and ib to differ. Both off-diagonal cells are written, so the matrix stays
    // symmetric and can be read from either triangle.
    m[ia * p + ia] += w;
    m[ia * p + ib] += w * x;
    m[ib * p + ia] += w * x;
    m[ib * p + ib] += w * x * x;
}

// The treated rows' share of the log-likelihood with natural mortality c.
double TreatedLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b, double c) {
    const ModelFamily& family = FamilyOf(model);
    const double offset = family.offset;
    double total = 0;
    for (std::size_t i = 0; i < rows.logDose.size(); ++i) {
        const double z = a + b * rows.logDose[i] - offset;
        const double logP = portable::log(c + (1 - c) * family.distribution(z));
        const double logQ = portable::log(1 - c) + portable::log(family.survival(z));
        total += RowLogLikelihood(rows.sampleSize[i], rows.deadCount[i], logP, logQ);
    }
    return total;
}

// Gives the value the step search compares, without the cost of derivatives. It has to describe
// the same likelihood as DerivativesAt, whose total is the other side of that comparison.
double LogLikelihoodAt(const std::vector<QuantalRows>& datasets, const ParameterLayout& layout,
                       ResponseModel model, const std::vector<double>& theta) {
    if (!NaturalMortalitiesInside(layout, theta)) return kMinusInfinity;
    double total = 0;
    for (std::size_t j = 0; j < datasets.size(); ++j) {
        const double a = theta[layout.intercept[j]];
        const double b = theta[layout.slope[j]];
        // The control row counts where c is a parameter. With c held fixed its term would be a
        // constant that no step could change, so it is left out.
        total += layout.natural[j] >= 0
                     ? LineAndControlLogLikelihood(datasets[j], model, a, b, theta[layout.natural[j]])
                     : LineLogLikelihood(datasets[j], model, a, b);
    }
    return total;
}

Derivatives DerivativesAt(const std::vector<QuantalRows>& datasets, const ParameterLayout& layout,
                          ResponseModel model, const std::vector<double>& theta) {
    const int p = layout.count;
    Derivatives d;
    d.gradient.assign(p, 0);
    d.observed.assign(p * p, 0);
    d.expected.assign(p * p, 0);
    const ModelFamily& family = FamilyOf(model);
    const double offset = family.offset;
    for (std::size_t j = 0; j < datasets.size(); ++j) {
        const QuantalRows& rows = datasets[j];
        const int ia = layout.intercept[j];
        const int ib = layout.slope[j];
        const int ic = layout.natural[j];
        const double a = theta[ia];
        const double b = theta[ib];
        const double c = NaturalMortalityAt(rows, ic, theta);
        double datasetTotal = 0;
        for (std::size_t i = 0; i < rows.logDose.size(); ++i) {
            const double x = rows.logDose[i];
            const double n = rows.sampleSize[i];
            const double r = rows.deadCount[i];
            const double z = a + b * x - offset;
            const double bigP = c + (1 - c) * family.distribution(z);
            const double bigQ = (1 - c) * family.survival(z);
            datasetTotal += RowLogLikelihood(n, r, portable::log(bigP), portable::log(bigQ));
            // dP/dz and d2P/dz2. A row with no dead (or no survivors) has no
            // term in P (or 1 - P), so a P of 0 there divides nothing.
            const double g = (1 - c) * family.density(z);
            const double gSlope = (1 - c) * family.densitySlope(z);
            const double deadByP = r > 0 ? r / bigP : 0;
            const double aliveByQ = n - r > 0 ? (n - r) / bigQ : 0;
            const double byP = deadByP - aliveByQ;
            const double u = byP * g;
            const double curvature = (r > 0 ? deadByP / bigP : 0) + (n - r > 0 ? aliveByQ / bigQ : 0);
            const double wObserved = curvature * g * g - byP * gSlope;
            const double wExpected = bigP * bigQ > 0 ? n * g * g / (bigP * bigQ) : 0;
            d.gradient[ia] += u;
            d.gradient[ib] += u * x;
            AddOuterProduct(d.observed, p, ia, ib, x, wObserved);
            AddOuterProduct(d.expected, p, ia, ib, x, wExpected);
            if (ic >= 0) {
                // dP/dc = 1 - F and d2P/dz dc = -F', F' the model's density.
                const double pc = family.survival(z);
                const double density = family.density(z);
                const double expectedByPQ = bigP * bigQ > 0 ? n / (bigP * bigQ) : 0;
                d.gradient[ic] += byP * pc;
                const double crossObserved = curvature * g * pc + byP * density;
                const double crossExpected = expectedByPQ * g * pc;
                for (const auto& [index, factor] : {std::pair{ia, 1.0}, std::pair{ib, x}}) {
                    d.observed[index * p + ic] += crossObserved * factor;
                    d.observed[ic * p + index] += crossObserved * factor;
                    d.expected[index * p + ic] += crossExpected * factor;
                    d.expected[ic * p + index] += crossExpected * factor;
                }
                d.observed[ic * p + ic] += curvature * pc * pc;
                d.expected[ic * p + ic] += expectedByPQ * pc * pc;
            }
        }
        if (ic >= 0) {
            // The control row: P = c.
            const double n = rows.controlSize;
            const double r = rows.controlDead;
            datasetTotal += RowLogLikelihood(n, r, portable::log(c), portable::log1p(-c));
            const double deadByP = r > 0 ? r / c : 0;
            const double aliveByQ = n - r > 0 ? (n - r) / (1 - c) : 0;
            d.gradient[ic] += deadByP - aliveByQ;
            d.observed[ic * p + ic] += (r > 0 ? deadByP / c : 0) + (n - r > 0 ? aliveByQ / (1 - c) : 0);
            d.expected[ic * p + ic] += n / (c * (1 - c));
        }
        d.datasetLogLikelihood.push_back(datasetTotal);
        d.logLikelihood += datasetTotal;
    }
    return d;
}

// In-place Cholesky factor L (lower triangle) of a symmetric matrix; false
// when it is not positive definite.
bool CholeskyFactor(std::vector<double>& m, int n) {
    // Reads and writes the lower triangle; the upper keeps its old values. The matrix (4, 2; 2, 5)
    // becomes 2, then 1 and 2 in the second row. When it returns false the matrix is already
    // partly overwritten, so callers that need the original pass a copy.
    for (int j = 0; j < n; ++j) {
        double diagonal = m[j * n + j];
        for (int k = 0; k < j; ++k) diagonal -= m[j * n + k] * m[j * n + k];
        // The negated test also stops on a NaN pivot, and the second on an infinite one.
        if (!(diagonal > 0) || !std::isfinite(diagonal)) return false;
        const double root = std::sqrt(diagonal);
        m[j * n + j] = root;
        for (int i = j + 1; i < n; ++i) {
            double value = m[i * n + j];
            for (int k = 0; k < j; ++k) value -= m[i * n + k] * m[j * n + k];
            m[i * n + j] = value / root;
        }
    }
    return true;
}

// Solves L L' x = v with the factor from CholeskyFactor.
std::vector<double> CholeskySolve(const std::vector<double>& l, int n, std::vector<double> v) {
    // Forward pass, L y = v. With the factor 2; 1, 2 and v = (8, 10) it gives y = (4, 3).
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k) v[i] -= l[i * n + k] * v[k];
        v[i] /= l[i * n + i];
    }
    // Backward pass, L' x = y, reading the lower triangle with swapped indices because the upper
    // one does not hold L'. The example ends at x = (1.25, 1.5).
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k) v[i] -= l[k * n + i] * v[k];
        v[i] /= l[i * n + i];
    }
    return v;
}

// The inverse of a symmetric positive definite matrix; NaN throughout when
// it is not positive definite.
std::vector<double> SymmetricInverse(std::vector<double> m, int n) {
    if (!CholeskyFactor(m, n))
        return std::vector<double>(n * n, std::numeric_limits<double>::quiet_NaN());
    std::vector<double> inverse(n * n);
    for (int column = 0; column < n; ++column) {
        std::vector<double> unit(n, 0);
        unit[column] = 1;
        const std::vector<double> solved = CholeskySolve(m, n, unit);
        for (int row = 0; row < n; ++row) inverse[row * n + column] = solved[row];
    }
    return inverse;
}

// Weighted least squares sums of the points (x, y) with weights w.
struct LineSums {
    double w = 0, wx = 0, wy = 0, wxx = 0, wxy = 0;

    void Add(double x, double y, double weight) {
        w += weight;
        wx += weight * x;
        wy += weight * y;
        wxx += weight * x * x;
        wxy += weight * x * y;
    }
    // Weighted spread of x about its mean: doses 1 and 2 with weight 10 each give 50 - 30 * 30 /
    // 20 = 5. It is 0 when the x values are equal, and the slopes divided by it are then not
    // finite.
    double Sxx() const { return wxx - wx * wx / w; }
    double Sxy() const { return wxy - wx * wy / w; }
};

// Each row's corrected mortality on the model's scale against its log dose,
// weighted by n. A corrected mortality of 0 or 1 is moved half an insect
// inside, and no further than to 50 %: a row of less than one insect (a
// count may be a fraction) would otherwise be moved past the other end.
LineSums StartSums(const QuantalRows& rows, ResponseModel model) {
    const ModelFamily& family = FamilyOf(model);
    LineSums sums;
    const double c = rows.controlMortality;
    for (std::size_t i = 0; i < rows.logDose.size(); ++i) {
        const double n = rows.sampleSize[i];
        const double half = 0.5 / std::max(n, 1.0);
        const double corrected = (rows.deadCount[i] / n - c) / (1 - c);
        const double inside = std::clamp(corrected, half, 1 - half);
        sums.Add(rows.logDose[i], family.quantile(inside) + family.offset, n);
    }
    return sums;
}

// Where an estimated natural mortality starts: the control's r0 / n0, or,
// with no control deaths, half an insect of the control (of one insect, at
// most), so that the iteration starts inside (0, 1).
double NaturalMortalityStart(const QuantalRows& rows) {
    if (rows.controlDead > 0) return rows.controlDead / rows.controlSize;
    return 0.5 / std::max(rows.controlSize, 1.0);
}

std::vector<double> StartOf(std::vector<QuantalRows> datasets, LineSharing sharing, ResponseModel model,
                            NaturalMortality natural) {
    std::vector<double> naturalStart;
    if (natural == NaturalMortality::Estimated) {
        for (QuantalRows& rows : datasets) {
            rows.controlMortality = NaturalMortalityStart(rows);
            naturalStart.push_back(rows.controlMortality);
        }
    }
    std::vector<LineSums> sums;
    for (const QuantalRows& rows : datasets) sums.push_back(StartSums(rows, model));
    std::vector<double> theta;
    switch (sharing) {
    case LineSharing::Separate:
        for (const LineSums& s : sums) {
            const double b = s.Sxy() / s.Sxx();
            theta.insert(theta.end(), {(s.wy - b * s.wx) / s.w, b});
        }
        break;
    case LineSharing::Parallel: {
        double sxx = 0, sxy = 0;
        for (const LineSums& s : sums) {
            sxx += s.Sxx();
            sxy += s.Sxy();
        }
        const double b = sxy / sxx;
        for (const LineSums& s : sums) theta.push_back((s.wy - b * s.wx) / s.w);
        theta.push_back(b);
        break;
    }
    case LineSharing::Common: {
        LineSums pooled;
        for (const LineSums& s : sums) {
            pooled.w += s.w;
            pooled.wx += s.wx;
            pooled.wy += s.wy;
            pooled.wxx += s.wxx;
            pooled.wxy += s.wxy;
        }
        const double b = pooled.Sxy() / pooled.Sxx();
        theta = {(pooled.wy - b * pooled.wx) / pooled.w, b};
        break;
    }
    }
    theta.insert(theta.end(), naturalStart.begin(), naturalStart.end());
    return theta;
}

// How a treated row stands against a natural mortality c held fixed: no
// deaths beyond the natural (r / n at most c, a corrected mortality of 0 or
// below), some, or every insect dead.
enum class Kill { None, Some, All };

Kill KillOf(double n, double r, double c) {
    if (r >= n) return Kill::All;
    return r / n <= c ? Kill::None : Kill::Some;
}

// Why the likelihood of one dataset with its natural mortality held fixed
// has no maximum, read from its rows; None when they do not show it. Each
// row's term r ln P + (n - r) ln(1 - P) is largest at P = c for a row
// without deaths beyond the natural, and at P = 1 for one in which all died,
// which only a line of infinite slope (or one infinitely far away) reaches
// at a finite dose. So when the rows of the first kind all lie below one
// dose and those of the second above it (or the other way round, for a
// falling line), with any rows at that dose, the likelihood keeps rising
// towards that step: the data are separated.
LineFitStop NoMaximumOfRows(const QuantalRows& rows) {
    std::vector<Kill> kill;
    for (std::size_t i = 0; i < rows.logDose.size(); ++i) {
        kill.push_back(KillOf(rows.sampleSize[i], rows.deadCount[i], rows.controlMortality));
    }
    const auto every = [&](Kill which) {
        return std::all_of(kill.begin(), kill.end(), [&](Kill k) { return k == which; });
    };
    if (every(Kill::None)) return LineFitStop::NoDeathsBeyondNatural;
    if (every(Kill::All)) return LineFitStop::EveryDoseKilledAll;
    for (double step : rows.logDose) {
        for (bool rising : {true, false}) {
            const Kill below = rising ? Kill::None : Kill::All;
            const Kill above = rising ? Kill::All : Kill::None;
            bool separated = true;
            for (std::size_t i = 0; i < kill.size() && separated; ++i) {
                const double x = rows.logDose[i];
                if (x != step) separated = kill[i] == (x < step ? below : above);
            }
            if (separated) return rising ? LineFitStop::SeparatedRising : LineFitStop::SeparatedFalling;
        }
    }
    return LineFitStop::None;
}

// The first dataset whose line at the parameters has run away (see
// kRunawayMortality), or -1.
int DatasetRunAway(const std::vector<QuantalRows>& datasets, const ParameterLayout& layout,
                   ResponseModel model, const std::vector<double>& theta) {
    const ModelFamily& family = FamilyOf(model);
    const double offset = family.offset;
    for (std::size_t j = 0; j < datasets.size(); ++j) {
        const QuantalRows& rows = datasets[j];
        std::vector<double> inside;  // the doses at which the line is not at 0 % or 100 %
        for (double x : rows.logDose) {
            const double z = theta[layout.intercept[j]] + theta[layout.slope[j]] * x - offset;
            const bool atAnEnd =
                family.distribution(z) < kRunawayMortality || family.survival(z) < kRunawayMortality;
            if (!atAnEnd && std::find(inside.begin(), inside.end(), x) == inside.end())
                inside.push_back(x);
        }
        if (inside.size() <= 1) return static_cast<int>(j);
    }
    return -1;
}

LineFit Failed(LineFit fit, LineFitStop stop) {
    fit.stop = stop;
    return fit;
}

// The first dataset whose estimated natural mortality has reached the
// boundary 0, or -1.
int DatasetOnTheBoundary(const ParameterLayout& layout, const std::vector<double>& theta) {
    for (std::size_t j = 0; j < layout.natural.size(); ++j) {
        const int index = layout.natural[j];
        if (index >= 0 && theta[index] < kNaturalMortalityBoundary) return static_cast<int>(j);
    }
    return -1;
}

// The Newton iteration for any sharing; Separate is fitted this way one
// dataset at a time.
LineFit FitJointly(const std::vector<QuantalRows>& datasets, LineSharing sharing, ResponseModel model,
                   NaturalMortality natural) {
    LineFit fit;
    fit.sharing = sharing;
    fit.model = model;
    fit.natural = natural;
    const ParameterLayout layout = LayoutOf(sharing, static_cast<int>(datasets.size()), natural);
    const int p = layout.count;

    std::vector<double> theta = StartOf(datasets, sharing, model, natural);
    for (double value : theta) {
        // The start is a weighted regression of finite values: it fails only
        // where a line's log doses do not vary.
        if (!std::isfinite(value)) {
            return Failed(fit, LineFitStop::AllDosesEqual);
        }
    }
    if (datasets.size() == 1 && natural == NaturalMortality::Fixed) {
        if (const LineFitStop stop = NoMaximumOfRows(datasets[0]); stop != LineFitStop::None) {
            fit.failedDataset = 0;
            return Failed(fit, stop);
        }
    }
    Derivatives d = DerivativesAt(datasets, layout, model, theta);
    if (!std::isfinite(d.logLikelihood)) {
        return Failed(fit, LineFitStop::StartNotEvaluable);
    }

    LineFitStop stop = LineFitStop::None;  // why the iteration stopped short of a maximum
    bool converged = false;
    while (!converged) {
        if (fit.iterations == kMaxLikelihoodIterations) {
            stop = LineFitStop::NotConverged;
            break;
        }
        ++fit.iterations;
        // Newton's step where the observed information is positive definite
        // (quadratic convergence near the maximum); Fisher's scoring step otherwise.
        std::vector<double> factor = d.observed;
        if (!CholeskyFactor(factor, p)) {
            factor = d.expected;
            if (!CholeskyFactor(factor, p)) {
                stop = LineFitStop::Singular;
                break;
            }
        }
        const std::vector<double> step = CholeskySolve(factor, p, d.gradient);
        converged = true;
        for (int i = 0; i < p; ++i) {
            const bool isNatural =
                std::find(layout.natural.begin(), layout.natural.end(), i) != layout.natural.end();
            const double floor = isNatural ? kNaturalMortalityChangeFloor : kParameterChangeFloor;
            const double scale = std::max(std::fabs(theta[i]), floor);
            if (!(std::fabs(step[i]) <= kRelativeChangeTolerance * scale)) converged = false;
        }
        // Rounding alone moves the log-likelihood by about 1e-16 of its size;
        // a step that loses no more than that does not fall.
        const double allowance = 1e-13 * (1 + std::fabs(d.logLikelihood));
        double fraction = 1;
        std::vector<double> trial(p);
        bool accepted = false;
        for (int halving = 0; halving <= kMaxHalvings && !accepted; ++halving) {
            for (int i = 0; i < p; ++i) trial[i] = theta[i] + fraction * step[i];
            const double value = LogLikelihoodAt(datasets, layout, model, trial);
            accepted = value >= d.logLikelihood - allowance;
            if (!accepted) fraction /= 2;
        }
        if (!accepted) {
            if (converged) break;  // already still; rounding refuses the last tiny step
            stop = LineFitStop::NoBetterLine;
            break;
        }
        theta = trial;
        // A natural mortality heading for 0 halves its way there without end.
        if (const int dataset = DatasetOnTheBoundary(layout, theta); dataset >= 0) {
            fit.failedDataset = dataset;
            return Failed(fit, LineFitStop::NaturalMortalityOnBoundary);
        }
        d = DerivativesAt(datasets, layout, model, theta);
    }
    // Where the likelihood has no maximum the iteration follows it towards a
    // step, until it stalls or seems to settle where every slope is lost in
    // rounding: neither is a fit.
    if (const int dataset = DatasetRunAway(datasets, layout, model, theta); dataset >= 0) {
        fit.failedDataset = dataset;
        return Failed(fit, LineFitStop::RunsAway);
    }
    if (stop != LineFitStop::None) return Failed(fit, stop);

    fit.parameters = theta;
    for (std::size_t j = 0; j < datasets.size(); ++j) {
        fit.intercept.push_back(theta[layout.intercept[j]]);
        fit.slope.push_back(theta[layout.slope[j]]);
        fit.naturalMortality.push_back(NaturalMortalityAt(datasets[j], layout.natural[j], theta));
    }
    fit.covariance = SymmetricInverse(d.observed, p);
    fit.expectedCovariance = SymmetricInverse(d.expected, p);
    fit.logLikelihood = d.logLikelihood;
    fit.datasetLogLikelihood = d.datasetLogLikelihood;
    return fit;
}

// Separate lines are independent: each dataset's own fit, assembled.
LineFit FitSeparately(const std::vector<QuantalRows>& datasets, ResponseModel model,
                      NaturalMortality natural) {
    LineFit fit;
    fit.sharing = LineSharing::Separate;
    fit.model = model;
    fit.natural = natural;
    const int k = static_cast<int>(datasets.size());
    const ParameterLayout layout = LayoutOf(LineSharing::Separate, k, natural);
    const int p = layout.count;
    fit.parameters.assign(p, 0);
    fit.covariance.assign(p * p, 0);
    fit.expectedCovariance.assign(p * p, 0);
    for (int j = 0; j < k; ++j) {
        const LineFit own = FitJointly({datasets[j]}, LineSharing::Separate, model, natural);
        fit.iterations = std::max(fit.iterations, own.iterations);
        if (!own.Converged()) {
            fit.failedDataset = j;
            return Failed(fit, own.stop);
        }
        // The dataset's own parameters a, b (and c) and where they go.
        std::vector<int> at = {layout.intercept[j], layout.slope[j]};
        if (layout.natural[j] >= 0) at.push_back(layout.natural[j]);
        const int q = static_cast<int>(at.size());
        for (int r = 0; r < q; ++r) {
            fit.parameters[at[r]] = own.parameters[r];
            for (int c = 0; c < q; ++c) {
                fit.covariance[at[r] * p + at[c]] = own.covariance[r * q + c];
                fit.expectedCovariance[at[r] * p + at[c]] = own.expectedCovariance[r * q + c];
            }
        }
        fit.intercept.push_back(own.intercept[0]);
        fit.slope.push_back(own.slope[0]);
        fit.naturalMortality.push_back(own.naturalMortality[0]);
        fit.logLikelihood += own.logLikelihood;
        fit.datasetLogLikelihood.push_back(own.logLikelihood);
    }
    return fit;
}

}  // namespace

QuantalRows RowsOfDataset(const Dataset& dataset) {
    QuantalRows rows;
    for (const DoseRow& row : dataset.treated) {
        rows.logDose.push_back(portable::log10(row.dose));
        rows.sampleSize.push_back(row.sampleSize);
        rows.deadCount.push_back(row.deadCount);
    }
    rows.controlSize = dataset.control.sampleSize;
    rows.controlDead = dataset.control.deadCount;
    rows.controlMortality = rows.controlDead / rows.controlSize;
    return rows;
}

double LineLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b) {
    const double total = TreatedLogLikelihood(rows, model, a, b, rows.controlMortality);
    // A NaN would make every later comparison false; minus infinity still ranks below any finite
    // line. The control row is not part of this value, so it is not comparable with
    // LineAndControlLogLikelihood.
    return std::isnan(total) ? kMinusInfinity : total;
}

double LineAndControlLogLikelihood(const QuantalRows& rows, ResponseModel model, double a, double b,
                                   double c) {
    const double total =
        TreatedLogLikelihood(rows, model, a, b, c) +
        RowLogLikelihood(rows.controlSize, rows.controlDead, portable::log(c), portable::log1p(-c));
    return std::isnan(total) ? kMinusInfinity : total;
}

int LineFit::InterceptIndex(int dataset) const {
    switch (sharing) {
    case LineSharing::Separate:
        return 2 * dataset;
    case LineSharing::Parallel:
        return dataset;
    case LineSharing::Common:
        return 0;
    }
    return 0;
}

int LineFit::SlopeIndex(int dataset) const {
    switch (sharing) {
    case LineSharing::Separate:
        return 2 * dataset + 1;
    case LineSharing::Parallel:
        // The common slope follows the k intercepts. The count comes from the filled intercept
        // vector, so the index is valid once the fit has succeeded.
        return static_cast<int>(intercept.size());
    case LineSharing::Common:
        return 1;
    }
    return 1;
}

int LineFit::NaturalMortalityIndex(int dataset) const {
    if (natural == NaturalMortality::Fixed) return -1;
    // Counts back from the end: two parallel datasets have 5 parameters, so the second one's c is
    // at 5 - 2 + 1 = 4.
    return ParameterCount() - static_cast<int>(naturalMortality.size()) + dataset;
}

double LineFit::Covariance(int i, int j) const {
    return covariance[i * ParameterCount() + j];
}

double LineFit::ExpectedCovariance(int i, int j) const {
    return expectedCovariance[i * ParameterCount() + j];
}

LineFit FitLines(const std::vector<QuantalRows>& datasets, LineSharing sharing, ResponseModel model,
                 NaturalMortality natural) {
    if (datasets.empty()) {
        LineFit none;
        none.sharing = sharing;
        none.model = model;
        none.natural = natural;
        return Failed(none, LineFitStop::NoDataset);
    }
    if (sharing == LineSharing::Separate) return FitSeparately(datasets, model, natural);
    return FitJointly(datasets, sharing, model, natural);
}

LineLikelihood LineLikelihoodAt(QuantalRows rows, ResponseModel model, NaturalMortality natural,
                                double a, double b, double c) {
    const ParameterLayout layout = LayoutOf(LineSharing::Separate, 1, natural);
    std::vector<double> theta = {a, b};
    if (natural == NaturalMortality::Estimated) {
        theta.push_back(c);
    } else {
        rows.controlMortality = c;
    }
    LineLikelihood line;
    if (!NaturalMortalitiesInside(layout, theta)) {
        line.logLikelihood = kMinusInfinity;
        return line;
    }
    Derivatives d = DerivativesAt({rows}, layout, model, theta);
    line.logLikelihood = d.logLikelihood;
    line.gradient = std::move(d.gradient);
    line.observed = std::move(d.observed);
    line.expected = std::move(d.expected);
    return line;
}
