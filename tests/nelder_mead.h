#pragma once

// The Nelder-Mead simplex search the independent checks of the fits use
// (likelihood_check.h in double, model_fit_check.h in long double).

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace nelder_mead {

// How a search starts, when it stops and when a restart counts as a gain.
template <typename Real>
struct Settings {
    int restarts;  // restarts at most
    Real step;     // a first vertex lies step * (|coordinate| + stepFloor) away
    Real stepFloor;
    Real spread;  // a simplex whose values differ this little (relative) is done
    Real gain;    // a restart that improves the best this little (relative) gains nothing
};

// The maximum of f by the Nelder-Mead simplex from `start`, restarting from
// the best point until a restart gains nothing; leaves the maximiser in
// `start`. Points where f is not finite count as worst.
template <typename Real>
Real Maximum(const std::function<Real(const std::vector<Real>&)>& f, std::vector<Real>& start,
             const Settings<Real>& settings) {
    using Point = std::vector<Real>;
    const std::size_t n = start.size();
    auto value = [&](const Point& p) {
        const Real v = f(p);
        return std::isfinite(v) ? -v : Real(INFINITY);  // minimise -f
    };
    Real best = value(start);
    for (int restart = 0; restart < settings.restarts; ++restart) {
        std::vector<Point> simplex(n + 1, start);
        for (std::size_t i = 0; i < n; ++i)
            simplex[i + 1][i] += settings.step * (std::fabs(start[i]) + settings.stepFloor);
        std::vector<Real> values(n + 1);
        for (std::size_t i = 0; i <= n; ++i) values[i] = value(simplex[i]);
        for (int iteration = 0; iteration < 20000; ++iteration) {
            std::vector<std::size_t> order(n + 1);
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
            const std::size_t lo = order[0], hi = order[n], second = order[n - 1];
            if (values[hi] - values[lo] <= settings.spread * (1 + std::fabs(values[lo]))) break;
            Point centroid(n, 0);
            for (std::size_t i = 0; i <= n; ++i) {
                if (i == hi) continue;
                for (std::size_t j = 0; j < n; ++j) centroid[j] += simplex[i][j] / n;
            }
            auto along = [&](Real t) {
                Point p(n);
                for (std::size_t j = 0; j < n; ++j)
                    p[j] = centroid[j] + t * (simplex[hi][j] - centroid[j]);
                return p;
            };
            const Point reflected = along(-1);
            const Real fr = value(reflected);
            if (fr < values[lo]) {
                const Point expanded = along(-2);
                const Real fe = value(expanded);
                simplex[hi] = fe < fr ? expanded : reflected;
                values[hi] = std::min(fe, fr);
            } else if (fr < values[second]) {
                simplex[hi] = reflected, values[hi] = fr;
            } else {
                const Point contracted = along(fr < values[hi] ? Real(-0.5) : Real(0.5));
                const Real fc = value(contracted);
                if (fc < std::min(fr, values[hi])) {
                    simplex[hi] = contracted, values[hi] = fc;
                } else {
                    for (std::size_t i = 0; i <= n; ++i) {
                        if (i == lo) continue;
                        for (std::size_t j = 0; j < n; ++j) {
                            simplex[i][j] =
                                simplex[lo][j] + Real(0.5) * (simplex[i][j] - simplex[lo][j]);
                        }
                        values[i] = value(simplex[i]);
                    }
                }
            }
        }
        const auto lo =
            static_cast<std::size_t>(std::min_element(values.begin(), values.end()) - values.begin());
        const bool gained = values[lo] < best - settings.gain * (1 + std::fabs(best));
        if (values[lo] <= best) {
            best = values[lo];
            start = simplex[lo];
        }
        if (!gained && restart > 0) break;
    }
    return -best;
}

}  // namespace nelder_mead
