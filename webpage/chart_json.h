#pragma once

#include <string>

#include "charts/chart_surface.h"
#include "charts/strain_chart.h"

// The charts as the page draws them: what the chart model puts on the plot
// (charts/chart_geometry.h), as JSON. The page maps it to SVG as the
// windows map it to Qt Charts; neither works out a point or a range itself.

// A chart surface: its title, both axes with their ranges and tick labels,
// the series' lines, statistic lines and markers in drawing order. The
// markers' shapes are resolved as the windows resolve them (an automatic
// marker is a square for the first series, a circle for the others); pens
// and markers keep the chart's length unit, the twip.
std::string ChartSurfaceJson(const ChartSurface& surface);

// The chart of a comparison of strains, with its axes' ranges and the order
// its series are drawn in.
std::string StrainChartJson(const StrainChart& chart);
