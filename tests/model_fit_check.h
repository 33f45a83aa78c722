#pragma once

// An independent evaluation of a dose-response fit by maximum likelihood, for
// checking the program's fits to 1e-7: the likelihood written out again from
// its definition in long double, its maximum found by a Nelder-Mead simplex
// and polished by Newton steps on finite-difference derivatives, the
// covariance from a finite-difference Hessian (Richardson-extrapolated), and
// Fieller's limits solved from that covariance as a quadratic. Nothing here
// calls the program's fitting code.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "core/dose_row.h"
#include "tests/nelder_mead.h"
#include "tests/tolerance_distributions.h"

namespace model_check {

using Real = long double;
using Point = std::vector<Real>;

using Model = tolerance_check::Tolerance;

inline Real Cdf(Model model, Real z) {
    return tolerance_check::Cdf(model, z);
}
inline Real Survival(Model model, Real z) {
    return tolerance_check::Survival(model, z);
}
inline Real Offset(Model model) {
    return tolerance_check::Offset<Real>(model);
}

// The line's value y at mortality p: the z with F(z) = p (by bisection for the
// normal), plus the offset.
inline Real LineValue(Model model, Real p) {
    switch (model) {
    case Model::Normal: {
        Real low = -40, high = 40;
        for (int i = 0; i < 200; ++i) {
            const Real middle = (low + high) / 2;
            (Cdf(model, middle) < p ? low : high) = middle;
        }
        return 5 + (low + high) / 2;
    }
    case Model::Logistic:
        return std::log(p / (1 - p));
    case Model::Gumbel:
        return std::log(-std::log1p(-p));
    }
    return NAN;
}

// The rows of a fit: the treated rows' log doses, n and r, and the control.
struct Rows {
    std::vector<Real> x, n, r;
    Real n0 = 0, r0 = 0;
};

// Every treated row, those at 0 % and 100 % corrected mortality included.
inline Rows RowsOf(const std::vector<DoseRow>& data) {
    Rows rows;
    rows.n0 = data[0].sampleSize;
    rows.r0 = data[0].deadCount;
    for (std::size_t i = 1; i < data.size(); ++i) {
        rows.x.push_back(std::log10(Real(data[i].dose)));
        rows.n.push_back(data[i].sampleSize);
        rows.r.push_back(data[i].deadCount);
    }
    return rows;
}

// P of each row, and Pearson's chi-square, for the line a, b and natural mortality c.
inline Real Mortality(Model model, Real a, Real b, Real c, Real x) {
    return c + (1 - c) * Cdf(model, a + b * x - Offset(model));
}

// ln L over the treated rows, and the control row when c is a parameter
// (theta = a, b[, c]); -infinity outside the domain.
inline Real LogLikelihood(const Rows& rows, Model model, const Point& theta, Real fixedC) {
    const bool estimated = theta.size() == 3;
    const Real c = estimated ? theta[2] : fixedC;
    if (!(c >= 0 && c < 1)) return -INFINITY;
    Real total = 0;
    for (std::size_t i = 0; i < rows.x.size(); ++i) {
        const Real z = theta[0] + theta[1] * rows.x[i] - Offset(model);
        const Real p = c + (1 - c) * Cdf(model, z);
        const Real q = (1 - c) * Survival(model, z);
        if (rows.r[i] > 0) total += rows.r[i] * std::log(p);
        if (rows.n[i] > rows.r[i]) total += (rows.n[i] - rows.r[i]) * std::log(q);
    }
    if (estimated) total += rows.r0 * std::log(c) + (rows.n0 - rows.r0) * std::log1p(-c);
    return std::isnan(total) ? -INFINITY : total;
}

inline Real PearsonChiSquare(const Rows& rows, Model model, const Point& theta, Real fixedC) {
    const bool estimated = theta.size() == 3;
    const Real c = estimated ? theta[2] : fixedC;
    Real total = 0;
    auto add = [&](Real n, Real r, Real p) { total += (r - n * p) * (r - n * p) / (n * p * (1 - p)); };
    for (std::size_t i = 0; i < rows.x.size(); ++i) {
        add(rows.n[i], rows.r[i], Mortality(model, theta[0], theta[1], c, rows.x[i]));
    }
    if (estimated) add(rows.n0, rows.r0, c);
    return total;
}

using Function = std::function<Real(const Point&)>;

// Nelder-Mead maximum of f from `start` (restarted from the best point until a
// restart gains nothing); leaves the maximiser in `start`.
inline void NelderMead(const Function& f, Point& start) {
    nelder_mead::Maximum<Real>(f, start, {30, 0.05L, 0.01L, 1e-18L, 1e-16L});
}

// Finite-difference steps: a small fraction of each parameter's size.
inline Point Steps(const Point& theta) {
    Point h;
    for (Real value : theta) h.push_back(1e-3L * (std::fabs(value) + 0.01L));
    return h;
}

// Gradient and Hessian of f by central differences with steps `base`, each
// extrapolated from steps h and h/2 (Richardson), so that they are good to
// about 1e-10 of what the steps span.
inline void Derivatives(const Function& f, const Point& theta, const Point& base, Point& gradient,
                        std::vector<Point>& hessian) {
    const std::size_t n = theta.size();
    auto at = [&](std::size_t i, Real di, std::size_t j, Real dj) {
        Point p = theta;
        p[i] += di;
        p[j] += dj;
        return f(p);
    };
    auto once = [&](Real scale, Point& g, std::vector<Point>& H) {
        g.assign(n, 0);
        H.assign(n, Point(n, 0));
        const Real f0 = f(theta);
        for (std::size_t i = 0; i < n; ++i) {
            const Real hi = base[i] * scale;
            g[i] = (at(i, hi, i, 0) - at(i, -hi, i, 0)) / (2 * hi);
            H[i][i] = (at(i, hi, i, 0) - 2 * f0 + at(i, -hi, i, 0)) / (hi * hi);
            for (std::size_t j = 0; j < i; ++j) {
                const Real hj = base[j] * scale;
                H[i][j] = H[j][i] =
                    (at(i, hi, j, hj) - at(i, hi, j, -hj) - at(i, -hi, j, hj) + at(i, -hi, j, -hj)) /
                    (4 * hi * hj);
            }
        }
    };
    Point g1, g2;
    std::vector<Point> h1, h2;
    once(1, g1, h1);
    once(0.5L, g2, h2);
    gradient.assign(n, 0);
    hessian.assign(n, Point(n, 0));
    for (std::size_t i = 0; i < n; ++i) {
        gradient[i] = (4 * g2[i] - g1[i]) / 3;
        for (std::size_t j = 0; j < n; ++j) hessian[i][j] = (4 * h2[i][j] - h1[i][j]) / 3;
    }
}

// The inverse by Gauss-Jordan elimination with partial pivoting.
inline std::vector<Point> Inverse(std::vector<Point> m) {
    const std::size_t n = m.size();
    for (std::size_t i = 0; i < n; ++i) {
        m[i].resize(2 * n, 0);
        m[i][n + i] = 1;
    }
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        }
        std::swap(m[col], m[pivot]);
        const Real divisor = m[col][col];
        for (Real& v : m[col]) v /= divisor;
        for (std::size_t row = 0; row < n; ++row) {
            if (row == col) continue;
            const Real factor = m[row][col];
            for (std::size_t k = 0; k < 2 * n; ++k) m[row][k] -= factor * m[col][k];
        }
    }
    std::vector<Point> inverse(n, Point(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) inverse[i][j] = m[i][n + j];
    }
    return inverse;
}

// The maximum of f from `start`: Nelder-Mead, then Newton steps on the
// finite-difference derivatives. Gives the covariance, the inverse of minus
// the Hessian at the maximum, and leaves the maximiser in `start`.
inline std::vector<Point> Maximise(const Function& f, Point& start) {
    NelderMead(f, start);
    Point gradient;
    std::vector<Point> hessian;
    for (int step = 0; step < 6; ++step) {
        Derivatives(f, start, Steps(start), gradient, hessian);
        const std::vector<Point> inverse = Inverse(hessian);
        Point next = start;
        for (std::size_t i = 0; i < start.size(); ++i) {
            for (std::size_t j = 0; j < start.size(); ++j) next[i] -= inverse[i][j] * gradient[j];
        }
        if (!(f(next) >= f(start) - 1e-15L)) break;
        start = next;
    }
    // Minus the Hessian and its inverse, twice: the second time with steps of
    // a hundredth of each parameter's spread with the others held (one over
    // the square root of its information), which suit the likelihood's own
    // scales also where a and b are strongly correlated (doses far from 1).
    auto information = [&](const Point& steps) {
        Derivatives(f, start, steps, gradient, hessian);
        for (Point& row : hessian) {
            for (Real& v : row) v = -v;
        }
        return hessian;
    };
    const std::vector<Point> first = information(Steps(start));
    Point steps = Steps(start);
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (first[i][i] > 0 && std::isfinite(first[i][i])) steps[i] = 0.01L / std::sqrt(first[i][i]);
    }
    return Inverse(information(steps));
}

// Fieller's limits of the log dose at which the line reaches y: the roots
// of (y - a - b x)^2 = t^2 h (V_aa + 2 x V_ab + x^2 V_bb), as doses, the
// smaller first; g = t^2 h V_bb / b^2.
struct Fieller {
    Real logDose, lower, upper, g;
};

inline Fieller FiellerLimits(Real a, Real b, Real vaa, Real vab, Real vbb, Real h, Real t, Real y) {
    const Real k = t * t * h;
    // (b^2 - k vbb) x^2 - 2 (b (y - a) + k vab) x + (y - a)^2 - k vaa = 0
    const Real qa = b * b - k * vbb;
    const Real qb = -2 * (b * (y - a) + k * vab);
    const Real qc = (y - a) * (y - a) - k * vaa;
    const Real root = std::sqrt(qb * qb - 4 * qa * qc);
    const Real x1 = (-qb - root) / (2 * qa);
    const Real x2 = (-qb + root) / (2 * qa);
    return {(y - a) / b, std::pow(10.0L, std::min(x1, x2)), std::pow(10.0L, std::max(x1, x2)),
            k * vbb / (b * b)};
}

}  // namespace model_check
