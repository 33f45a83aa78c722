#include "core/proportion_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/distribution_tails.h"
#include "core/portable_math.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Products of counts exact beyond 64 bits: 1000 x_t n_c for counts of
// millions of insects.
__extension__ typedef __int128 Wide;

// numerator / denominator rounded halves to even, denominator above 0.
Wide RoundedQuotient(Wide numerator, Wide denominator) {
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / denominator;
    const Wide twiceRemainder = 2 * (magnitude % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) ++quotient;
    return negative ? -quotient : quotient;
}

// log of n! / (k! (n - k)!)
double LogChoose(std::int64_t n, std::int64_t k) {
    return portable::lgamma(static_cast<double>(n) + 1) - portable::lgamma(static_cast<double>(k) + 1) -
           portable::lgamma(static_cast<double>(n - k) + 1);
}

}  // namespace

ProportionInterval WilsonInterval(double successes, double trials, double z) {
    if (!(trials > 0) || !(successes >= 0) || !(successes <= trials) || !std::isfinite(trials)) {
        return {kNaN, kNaN, kNaN};
    }
    const double z2 = z * z;
    const double centre = (successes + z2 / 2) / (trials + z2);
    const double half =
        z * std::sqrt(successes * (trials - successes) / trials + z2 / 4) / (trials + z2);
    ProportionInterval interval{successes / trials, centre - half, centre + half};
    // The limits the formula reaches only up to its rounding.
    if (successes == 0) interval.lower = 0;
    if (successes == trials) interval.upper = 1;
    interval.lower = std::max(0.0, interval.lower);
    interval.upper = std::min(1.0, interval.upper);
    return interval;
}

BatchAgreement TestBatchAgreement(const std::vector<std::int64_t>& dead,
                                  const std::vector<std::int64_t>& exposed) {
    BatchAgreement agreement;
    std::int64_t totalDead = 0;
    std::int64_t totalExposed = 0;
    int batches = 0;
    for (std::size_t i = 0; i < exposed.size() && i < dead.size(); ++i) {
        if (exposed[i] <= 0) continue;
        totalDead += dead[i];
        totalExposed += exposed[i];
        ++batches;
    }
    if (batches < 2) return agreement;
    agreement.df = batches - 1;
    const double pooled = static_cast<double>(totalDead) / static_cast<double>(totalExposed);
    if (totalDead > 0 && totalDead < totalExposed) {
        double sum = 0;
        for (std::size_t i = 0; i < exposed.size() && i < dead.size(); ++i) {
            if (exposed[i] <= 0) continue;
            const double n = static_cast<double>(exposed[i]);
            const double deviation = static_cast<double>(dead[i]) - n * pooled;
            sum += deviation * deviation / (n * pooled * (1 - pooled));
        }
        agreement.chiSquare = sum;
    }
    agreement.pValue = ChiSquareUpperTail(agreement.chiSquare, agreement.df);
    agreement.dispersion = agreement.chiSquare / agreement.df;
    agreement.agree = !(agreement.pValue < 0.05);
    return agreement;
}

ProportionInterval PooledMortalityInterval(std::int64_t dead, std::int64_t exposed,
                                           const BatchAgreement& agreement) {
    const double x = static_cast<double>(dead);
    const double n = static_cast<double>(exposed);
    if (agreement.agree || !(agreement.dispersion > 1)) return WilsonInterval(x, n);
    const double effective = n / agreement.dispersion;
    ProportionInterval widened = WilsonInterval(x / n * effective, effective);
    widened.estimate = x / n;
    return widened;
}

ProportionInterval RatioInterval(const ProportionInterval& numerator,
                                 const ProportionInterval& denominator) {
    const double a = numerator.estimate;
    const double b = denominator.estimate;
    const double l1 = numerator.lower;
    const double u1 = numerator.upper;
    const double l2 = denominator.lower;
    const double u2 = denominator.upper;
    if (!(b > 0) || !std::isfinite(a) || !std::isfinite(l1) || !std::isfinite(u1) ||
        !std::isfinite(l2) || !std::isfinite(u2)) {
        return {kNaN, kNaN, kNaN};
    }
    const double ab = a * b;
    ProportionInterval ratio{a / b, 0, kInfinity};
    const double lowerDenominator = u2 * (2 * b - u2);
    if (lowerDenominator > 0) {
        const double root = std::sqrt(std::max(0.0, ab * ab - l1 * u2 * (2 * a - l1) * (2 * b - u2)));
        ratio.lower = std::max(0.0, (ab - root) / lowerDenominator);
    }
    const double upperDenominator = l2 * (2 * b - l2);
    if (upperDenominator > 0) {
        const double root = std::sqrt(std::max(0.0, ab * ab - u1 * l2 * (2 * a - u1) * (2 * b - l2)));
        ratio.upper = (ab + root) / upperDenominator;
    }
    return ratio;
}

ProportionInterval AbbottCorrectedInterval(const ProportionInterval& treated,
                                           const ProportionInterval& control) {
    const ProportionInterval treatedSurvival{1 - treated.estimate, 1 - treated.upper, 1 - treated.lower};
    const ProportionInterval controlSurvival{1 - control.estimate, 1 - control.upper, 1 - control.lower};
    const ProportionInterval ratio = RatioInterval(treatedSurvival, controlSurvival);
    if (std::isnan(ratio.estimate)) return ratio;
    const auto within = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return {within(1 - ratio.estimate), within(1 - ratio.upper), within(1 - ratio.lower)};
}

int CorrectedMortalityTenths(std::int64_t treatedDead, std::int64_t treatedExposed,
                             std::int64_t controlDead, std::int64_t controlExposed) {
    if (treatedExposed <= 0 || treatedDead < 0 || treatedDead > treatedExposed || controlDead < 0 ||
        controlExposed < 0 || (controlExposed > 0 && controlDead >= controlExposed)) {
        return -1;
    }
    if (controlExposed == 0) return MortalityTenths(treatedDead, treatedExposed);
    const Wide numerator = Wide(treatedDead) * controlExposed - Wide(controlDead) * treatedExposed;
    if (numerator <= 0) return 0;
    const Wide denominator = Wide(treatedExposed) * (controlExposed - controlDead);
    return static_cast<int>(RoundedQuotient(1000 * numerator, denominator));
}

int MortalityTenths(std::int64_t dead, std::int64_t exposed) {
    if (exposed <= 0 || dead < 0 || dead > exposed) return -1;
    return static_cast<int>(RoundedQuotient(Wide(1000) * dead, exposed));
}

double FisherExactTwoSided(std::int64_t dead1, std::int64_t exposed1, std::int64_t dead2,
                           std::int64_t exposed2) {
    if (dead1 < 0 || dead2 < 0 || dead1 > exposed1 || dead2 > exposed2) return kNaN;
    const std::int64_t total = exposed1 + exposed2;
    const std::int64_t deadTotal = dead1 + dead2;
    if (exposed1 == 0 || exposed2 == 0 || deadTotal == 0 || deadTotal == total) return 1;
    // P(first = k) = C(n1, k) C(n2, m - k) / C(n1 + n2, m)
    const double logAll = LogChoose(total, deadTotal);
    const auto logProbability = [&](std::int64_t k) {
        return LogChoose(exposed1, k) + LogChoose(exposed2, deadTotal - k) - logAll;
    };
    const double observed = logProbability(dead1);
    const std::int64_t lowest = std::max<std::int64_t>(0, deadTotal - exposed2);
    const std::int64_t highest = std::min(deadTotal, exposed1);
    double sum = 0;
    for (std::int64_t k = lowest; k <= highest; ++k) {
        const double logP = logProbability(k);
        if (logP <= observed + 1e-7) sum += portable::exp(logP);
    }
    return std::min(1.0, sum);
}
