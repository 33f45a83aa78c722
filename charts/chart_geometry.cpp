#include "charts/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/portable_math.h"

bool SeriesShown(const ChartSurface& surface, int xColumn) {
    if (!surface.HasSeries(xColumn)) return false;
    const ChartSeries& series = surface.Series(xColumn);
    return (series.showLine && series.lineStyle != PenStyle::None) || series.markerVisible;
}

std::vector<ChartPoint> SeriesPoints(const ChartSurface& surface, int xColumn) {
    std::vector<ChartPoint> points;
    if (!surface.HasSeries(xColumn)) return points;
    for (int row = 1; row <= surface.RowCount(); ++row) {
        const double x = surface.Cell(row, xColumn);
        const double y = surface.Cell(row, xColumn + 1);
        if (std::isfinite(x) && std::isfinite(y)) points.push_back({x, y});
    }
    return points;
}

std::optional<ChartSegment> StatisticLine(const ChartSurface& surface, int xColumn) {
    if (!surface.HasSeries(xColumn)) return std::nullopt;
    const ChartSeries& series = surface.Series(xColumn);
    if ((series.statisticFlags & kStatisticRegression) == 0 || series.regressionStyle == PenStyle::None)
        return std::nullopt;
    const std::vector<ChartPoint> points = SeriesPoints(surface, xColumn);
    if (points.size() < 2) return std::nullopt;
    double meanX = 0;
    double meanY = 0;
    for (const ChartPoint& p : points) {
        meanX += p.x;
        meanY += p.y;
    }
    meanX /= static_cast<double>(points.size());
    meanY /= static_cast<double>(points.size());
    double sxx = 0;
    double sxy = 0;
    double lowX = points.front().x;
    double highX = lowX;
    for (const ChartPoint& p : points) {
        sxx += (p.x - meanX) * (p.x - meanX);
        sxy += (p.x - meanX) * (p.y - meanY);
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
    }
    if (!(sxx > 0)) return std::nullopt;
    const double slope = sxy / sxx;
    const double intercept = meanY - slope * meanX;
    return ChartSegment{{lowX, intercept + slope * lowX}, {highX, intercept + slope * highX}};
}

namespace {

// Round steps: a mantissa times a power of ten, numbered upwards. Step
// n·e + m is mantissa m times 10^e, with n mantissas to a decade. A fixed
// number of divisions needs the finer list to fit the data closely.
constexpr double kCoarseMantissas[] = {1, 2, 2.5, 5};
constexpr double kFineMantissas[] = {1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8};

template <std::size_t N>
double RoundStep(const double (&mantissas)[N], int index) {
    const int n = static_cast<int>(N);
    const int exponent = static_cast<int>(std::floor(static_cast<double>(index) / n));
    return mantissas[index - n * exponent] * portable::pow(10.0, exponent);
}

// The number of the round step nearest to `raw`, or of the first one not
// below it when `atLeast`.
template <std::size_t N>
int RoundStepIndex(const double (&mantissas)[N], double raw, bool atLeast) {
    const int n = static_cast<int>(N);
    const int start = n * (static_cast<int>(std::floor(portable::log10(raw))) - 1);
    int best = start;
    for (int index = start; index < start + 3 * n; ++index) {
        const double step = RoundStep(mantissas, index);
        if (atLeast) {
            if (step >= raw * (1 - 1e-12)) return index;
        } else if (std::fabs(portable::log(step / raw)) <
                   std::fabs(portable::log(RoundStep(mantissas, best) / raw))) {
            best = index;
        }
    }
    return best;
}

double CleanZero(double value, double step) {
    return std::fabs(value) < step * 1e-9 ? 0 : value;
}

}  // namespace

AxisRange AutomaticAxisRange(double low, double high, int divisions, bool nonNegative) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        return {0, 1, divisions > 0 ? divisions : 5};
    const bool fromZero = nonNegative && low >= 0;
    double span = high - low;
    if (span <= std::fabs(high) * 1e-12) {
        span = low != 0 ? std::fabs(low) * 0.2 : 1;
        low -= span / 2;
        high += span / 2;
    }
    const double margin = span * 0.04;
    low -= margin;
    high += margin;
    if (fromZero) low = std::max(low, 0.0);
    const int wanted = divisions > 0 ? divisions : 8;
    const double raw = (high - low) / wanted;
    if (divisions > 0) {
        for (int index = RoundStepIndex(kFineMantissas, raw, true);; ++index) {
            const double step = RoundStep(kFineMantissas, index);
            const double minimum = std::floor(low / step) * step;
            const double maximum = minimum + divisions * step;
            if (maximum >= high - step * 1e-9)
                return {CleanZero(minimum, step), CleanZero(maximum, step), divisions};
        }
    }
    const double step = RoundStep(kCoarseMantissas, RoundStepIndex(kCoarseMantissas, raw, false));
    const double minimum = std::floor(low / step) * step;
    const double maximum = std::ceil(high / step) * step;
    const int count = static_cast<int>(std::lround((maximum - minimum) / step));
    return {CleanZero(minimum, step), CleanZero(maximum, step), count};
}

AxisRange AxisRangeOf(const ChartSurface& surface, int axis) {
    const ChartAxis& settings = surface.Axis(axis);
    if (!settings.automaticRange)
        return {settings.minimum, settings.maximum,
                settings.majorDivisions > 0 ? settings.majorDivisions : 5};
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    auto take = [&](const ChartPoint& p) {
        const double value = axis == 0 ? p.x : p.y;
        low = std::min(low, value);
        high = std::max(high, value);
    };
    for (int column : kSeriesColumns) {
        if (!SeriesShown(surface, column)) continue;
        for (const ChartPoint& p : SeriesPoints(surface, column)) take(p);
        if (const auto line = StatisticLine(surface, column)) {
            take(line->from);
            take(line->to);
        }
    }
    if (low > high) return {0, 1, settings.majorDivisions > 0 ? settings.majorDivisions : 5};
    return AutomaticAxisRange(low, high, settings.majorDivisions, settings.nonNegative);
}
