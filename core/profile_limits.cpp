#include "core/profile_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// How far from the estimate a limit is looked for, in log10 dose: beyond
// the range of numbers (10^308) whatever the estimate.
constexpr double kFarthest = 1000;
constexpr int kMaxHalvings = 60;
constexpr int kMaxCrossingSteps = 200;

// The best line through (x, y), found from the slope b and the natural
// mortality c of a line near it.
struct Through {
    bool found = false;
    double logLikelihood = 0;
    double b = 0;
    double c = 0;
};

// Solves the 1 x 1 or 2 x 2 system m s = g, m positive definite; false
// when it is not.
bool SolvePositive(const double m[4], const double g[2], bool two, double s[2]) {
    if (!two) {
        if (!(m[0] > 0)) return false;
        s[0] = g[0] / m[0];
        s[1] = 0;
        return true;
    }
    const double determinant = m[0] * m[3] - m[1] * m[2];
    if (!(m[0] > 0) || !(determinant > 0)) return false;
    s[0] = (m[3] * g[0] - m[1] * g[1]) / determinant;
    s[1] = (m[0] * g[1] - m[2] * g[0]) / determinant;
    return std::isfinite(s[0]) && std::isfinite(s[1]);
}

class Profile {
public:
    Profile(const LikelihoodMaximum& maximum, double value)
        : maximum_(maximum), value_(value), estimated_(maximum.natural == NaturalMortality::Estimated) {}

    Through MaximumThrough(double x, double b, double c) const {
        LineLikelihood here = At(x, b, c);
        if (!std::isfinite(here.logLikelihood)) return {};
        for (int iteration = 0; iteration < kMaxLikelihoodIterations; ++iteration) {
            // The parameters (b, c) of the line a = y - b x: by the chain
            // rule d/db = d/db - x d/da on the line's own (a, b, c).
            const int n = estimated_ ? 3 : 2;
            const std::vector<double>& g = here.gradient;
            const double gradient[2] = {g[1] - x * g[0], estimated_ ? g[2] : 0};
            double step[2];
            if (!SolvePositive(Reduced(here.observed, x, n).data(), gradient, estimated_, step) &&
                !SolvePositive(Reduced(here.expected, x, n).data(), gradient, estimated_, step)) {
                return {};
            }
            const bool still = std::fabs(step[0]) <= kRelativeChangeTolerance *
                                                         std::max(std::fabs(b), kParameterChangeFloor) &&
                               std::fabs(step[1]) <=
                                   kRelativeChangeTolerance * std::max(c, kNaturalMortalityChangeFloor);
            double scale = 1;
            bool better = false;
            for (int halving = 0; halving <= kMaxHalvings; ++halving, scale /= 2) {
                const double nextB = b + scale * step[0];
                const double nextC = c + scale * step[1];
                if (estimated_ && !(nextC > 0 && nextC < 1)) continue;
                LineLikelihood next = At(x, nextB, nextC);
                // Only a line that fits better is a step: where ln L no longer
                // rises, its rounding, not the slope, decides.
                if (!(next.logLikelihood > here.logLikelihood)) continue;
                b = nextB;
                c = nextC;
                here = std::move(next);
                better = true;
                break;
            }
            // An ascent that no step improves is a maximum to rounding.
            if (still || !better) return {true, here.logLikelihood, b, c};
        }
        return {};
    }

    // Twice the drop of ln L from its maximum at the best line through (x, y).
    double Drop(const Through& through) const {
        return 2 * (maximum_.logLikelihood - through.logLikelihood);
    }

private:
    LineLikelihood At(double x, double b, double c) const {
        return LineLikelihoodAt(maximum_.rows, maximum_.model, maximum_.natural, value_ - b * x, b, c);
    }

    // The information of (b, c) from that of (a, b, c): J' M J with the
    // derivatives of (a, b, c) by (b, c), (-x, 1, 0) and (0, 0, 1).
    static std::array<double, 4> Reduced(const std::vector<double>& m, double x, int n) {
        const auto at = [&](int i, int j) { return m[i * n + j]; };
        const double bb = at(1, 1) - 2 * x * at(0, 1) + x * x * at(0, 0);
        if (n == 2) return {bb, 0, 0, 0};
        const double bc = at(1, 2) - x * at(0, 2);
        return {bb, bc, bc, at(2, 2)};
    }

    const LikelihoodMaximum& maximum_;
    double value_;
    bool estimated_;
};

// The limit on one side (-1 below, +1 above) of the estimate x0.
double LimitOnSide(const Profile& profile, const LineEstimate& line, double x0, double scale,
                   double critical, int side, double c0) {
    // The bracket: `inside` below the critical drop, `outside` above it.
    double inside = x0;
    double insideExcess = -critical;
    Through start = {true, 0, line.slopeB, c0};
    double outside = kNotANumber;
    double outsideExcess = 0;
    for (double step = scale; step <= kFarthest; step *= 2) {
        const double x = x0 + side * step;
        const Through through = profile.MaximumThrough(x, start.b, start.c);
        if (!through.found) return kNotANumber;
        const double excess = profile.Drop(through) - critical;
        if (excess > 0) {
            outside = x;
            outsideExcess = excess;
            break;
        }
        inside = x;
        insideExcess = excess;
        start = through;
    }
    if (std::isnan(outside)) return kNotANumber;
    // False position on the excess, with the Illinois step: when one end is
    // replaced twice in a row, the other end's excess is halved, so that the
    // bracket shrinks from both sides.
    int replacedLast = 0;  // -1: the inside end, +1: the outside end
    for (int i = 0; i < kMaxCrossingSteps; ++i) {
        if (std::fabs(outside - inside) <= 1e-13 * std::max(1.0, std::fabs(x0))) break;
        double x = inside - insideExcess * (outside - inside) / (outsideExcess - insideExcess);
        if (!(x > std::min(inside, outside) && x < std::max(inside, outside)))
            x = inside + (outside - inside) / 2;
        const Through through = profile.MaximumThrough(x, start.b, start.c);
        if (!through.found) return kNotANumber;
        const double excess = profile.Drop(through) - critical;
        if (excess == 0) return x;
        if (excess < 0) {
            inside = x;
            insideExcess = excess;
            start = through;
            if (replacedLast < 0) outsideExcess /= 2;
            replacedLast = -1;
        } else {
            outside = x;
            outsideExcess = excess;
            if (replacedLast > 0) insideExcess /= 2;
            replacedLast = +1;
        }
    }
    return inside + (outside - inside) / 2;
}

}  // namespace

LogDoseLimits ProfileLikelihoodLimits(const LikelihoodMaximum& maximum, const LineEstimate& line,
                                      double value) {
    const double x0 = LogDoseAt(line, value);
    if (!std::isfinite(x0)) return {kNotANumber, kNotANumber};
    double scale = std::sqrt(LogLethalDoseVariance(line, value));
    if (!(scale > 0) || !std::isfinite(scale)) scale = 0.1;
    const double critical = line.heterogeneityFactor * line.tValue * line.tValue;
    const Profile profile(maximum, value);
    return {LimitOnSide(profile, line, x0, scale, critical, -1, maximum.naturalMortality),
            LimitOnSide(profile, line, x0, scale, critical, +1, maximum.naturalMortality)};
}
