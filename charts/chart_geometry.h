#pragma once

#include <optional>
#include <vector>

#include "charts/chart_surface.h"

// What a chart surface puts on the plot, worked out without drawing: the
// points of each series, the statistic lines and the ranges of the axes.

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// The series is on the plot: the grid has its columns and it shows a line or markers.
bool SeriesShown(const ChartSurface& surface, int xColumn);

// The points of the series whose x and y both exist (NaN and infinities are
// left out), rows in order.
std::vector<ChartPoint> SeriesPoints(const ChartSurface& surface, int xColumn);

// The chart's own unweighted least-squares line of y on x through the series'
// points, from the smallest to the largest x; none when the series' flags or
// style do not ask for it, or when fewer than two distinct x values exist.
struct ChartSegment {
    ChartPoint from;
    ChartPoint to;
};
std::optional<ChartSegment> StatisticLine(const ChartSurface& surface, int xColumn);

struct AxisRange {
    double minimum = 0;
    double maximum = 1;
    int divisions = 5;
};

// A range around the values from low to high that ends on round numbers and
// leaves a margin on both sides, so that no marker touches the plot's frame.
// With divisions > 0 the range is cut into exactly that many equal round
// steps; with 0 the step is chosen for about eight divisions. For a quantity
// that is never negative (`nonNegative`, a dose) the margin stops at 0 when
// low is 0 or more: the axis starts at 0, or at a round number at or below
// the lowest value.
AxisRange AutomaticAxisRange(double low, double high, int divisions, bool nonNegative = false);

// The range of axis 0 (x) or 1 (y): the fixed one, or the automatic one
// around every shown point and statistic line.
AxisRange AxisRangeOf(const ChartSurface& surface, int axis);
