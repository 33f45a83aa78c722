#pragma once

// An independent evaluation of the likelihood of dose-response lines, for
// checking the fits: the log-likelihood written out again from its
// definition, and a Nelder-Mead simplex search for its maximum (no
// derivatives, so it shares nothing with the Newton iteration of the program).

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "core/dose_row.h"
#include "core/model_fit.h"
#include "tests/nelder_mead.h"
#include "tests/tolerance_distributions.h"

namespace likelihood_check {

using Tolerance = tolerance_check::Tolerance;

inline double Cdf(Tolerance model, double z) {
    return tolerance_check::Cdf(model, z);
}
inline double LogSurvival(Tolerance model, double z) {
    return tolerance_check::LogSurvival(model, z);
}

// One dataset: its treated rows and its control mortality.
struct Dataset {
    std::vector<double> x, n, r;
    double c = 0;
};

// Every treated row of the rows given (row 0 the control), as the
// maximum-likelihood fits take them.
inline Dataset DatasetOfRows(const std::vector<DoseRow>& rows) {
    Dataset d;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        d.x.push_back(std::log10(rows[i].dose));
        d.n.push_back(rows[i].sampleSize);
        d.r.push_back(rows[i].deadCount);
    }
    d.c = rows[0].deadCount / rows[0].sampleSize;
    return d;
}

// The rows a classic fit kept, read straight from their doses and counts.
inline Dataset DatasetOfFit(const ModelFit& fit) {
    Dataset d;
    for (const UsedRow& used : fit.rows) {
        d.x.push_back(std::log10(used.row.dose));
        d.n.push_back(used.row.sampleSize);
        d.r.push_back(used.row.deadCount);
    }
    d.c = fit.control.deadCount / fit.control.sampleSize;
    return d;
}

// sum of r ln P + (n - r) ln(1 - P), P = c + (1 - c) F(a + b x - offset).
inline double LogLikelihood(const Dataset& d, Tolerance model, double a, double b) {
    const double offset = tolerance_check::Offset<double>(model);
    double total = 0;
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        const double z = a + b * d.x[i] - offset;
        const double p = d.c + (1 - d.c) * Cdf(model, z);
        const double logQ = std::log(1 - d.c) + LogSurvival(model, z);
        total += d.r[i] * std::log(p) + (d.n[i] - d.r[i]) * logQ;
    }
    return std::isnan(total) ? -INFINITY : total;
}

// Maximises f by the Nelder-Mead simplex from `start`, restarting from the
// best point until a restart gains nothing; gives the maximum and leaves the
// maximiser in `start`.
inline double NelderMeadMaximum(const std::function<double(const std::vector<double>&)>& f,
                                std::vector<double>& start) {
    return nelder_mead::Maximum<double>(f, start, {50, 0.1, 0.1, 1e-15, 1e-13});
}

// The maximum-likelihood line (a, b) of one dataset, by the simplex search
// from a = 0, b = 1.
struct Line {
    double a = 0;
    double b = 0;
};

inline Line MaximumLikelihoodLine(const Dataset& d, Tolerance model) {
    std::vector<double> best = {0, 1};
    NelderMeadMaximum([&](const std::vector<double>& p) { return LogLikelihood(d, model, p[0], p[1]); },
                      best);
    return {best[0], best[1]};
}

// The covariance of a and b at a line: the inverse of minus the second
// differences of the log-likelihood there (the observed information).
struct Covariance {
    double aa = 0;
    double ab = 0;
    double bb = 0;
};

inline Covariance ObservedCovariance(const Dataset& d, Tolerance model, const Line& line) {
    const double h = 1e-4;
    auto at = [&](double da, double db) { return LogLikelihood(d, model, line.a + da, line.b + db); };
    const double aa = -(at(h, 0) - 2 * at(0, 0) + at(-h, 0)) / (h * h);
    const double bb = -(at(0, h) - 2 * at(0, 0) + at(0, -h)) / (h * h);
    const double ab = -(at(h, h) - at(h, -h) - at(-h, h) + at(-h, -h)) / (4 * h * h);
    const double det = aa * bb - ab * ab;
    return {bb / det, -ab / det, aa / det};
}

// Pearson's chi-square of the counts about a line: the sum over the rows of
// (r - n P)^2 / (n P (1 - P)).
inline double PearsonChiSquare(const Dataset& d, Tolerance model, const Line& line) {
    const double offset = tolerance_check::Offset<double>(model);
    double total = 0;
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        const double p = d.c + (1 - d.c) * Cdf(model, line.a + line.b * d.x[i] - offset);
        const double expected = d.n[i] * p;
        total += (d.r[i] - expected) * (d.r[i] - expected) / (expected * (1 - p));
    }
    return total;
}

}  // namespace likelihood_check
