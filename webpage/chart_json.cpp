#include "webpage/chart_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "charts/chart_geometry.h"
#include "core/portable_math.h"
#include "webpage/json_text.h"

namespace {

std::string ColourJson(const ChartColour& colour) {
    const auto component = [](int value) { return std::to_string(std::clamp(value, 0, 255)); };
    return "[" + component(colour.red) + "," + component(colour.green) + "," + component(colour.blue) +
           "]";
}

const char* PenStyleName(PenStyle style) {
    switch (style) {
    case PenStyle::None:
        return "none";
    case PenStyle::Solid:
        return "solid";
    case PenStyle::Dashed:
        return "dashed";
    case PenStyle::DashDot:
        return "dashdot";
    }
    return "solid";
}

std::string PointJson(const ChartPoint& point) {
    return "[" + JsonNumber(point.x) + "," + JsonNumber(point.y) + "]";
}

std::string PointsJson(const std::vector<ChartPoint>& points) {
    std::vector<std::string> items;
    items.reserve(points.size());
    for (const ChartPoint& point : points) items.push_back(PointJson(point));
    return JsonArray(items);
}

// A tick's label as the windows write it: "%.4g".
std::string TickLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value == 0 ? 0.0 : value);
    return text;
}

// Ticks at the ends and at each division of the range, as the windows' axes
// place them.
std::string TicksJson(double minimum, double maximum, int divisions) {
    std::vector<std::string> ticks;
    const int steps = std::max(divisions, 1);
    for (int i = 0; i <= steps; ++i) {
        const double value = minimum + (maximum - minimum) * i / steps;
        ticks.push_back(JsonObject().Number("value", value).Text("label", TickLabel(value)).Done());
    }
    return JsonArray(ticks);
}

std::string AxisJson(const ChartSurface& surface, int index) {
    const ChartAxis& axis = surface.Axis(index);
    const AxisRange range = AxisRangeOf(surface, index);
    JsonObject json;
    json.Number("min", range.minimum)
        .Number("max", range.maximum)
        .Raw("ticks", TicksJson(range.minimum, range.maximum, range.divisions))
        .Text("title", axis.titleVisible ? axis.titleText : "")
        .Text("titleFont", axis.titleFont)
        .Number("titleFontSize", axis.titleFontSize);
    if (axis.gridStyle != PenStyle::None) {
        json.Raw("grid", JsonObject()
                             .Raw("colour", axis.gridAutomaticColour ? "[192,192,192]"
                                                                     : ColourJson(axis.gridColour))
                             .Text("style", PenStyleName(axis.gridStyle))
                             .Done());
    } else {
        json.Raw("grid", "null");
    }
    return json.Done();
}

}  // namespace

std::string ChartSurfaceJson(const ChartSurface& surface) {
    std::vector<std::string> lines;
    std::vector<std::string> statistics;
    std::vector<std::string> markers;
    for (int column : kSeriesColumns) {
        if (!SeriesShown(surface, column)) continue;
        const ChartSeries& series = surface.Series(column);
        const std::vector<ChartPoint> points = SeriesPoints(surface, column);
        if (series.showLine && series.lineStyle != PenStyle::None) {
            lines.push_back(JsonObject()
                                .Integer("series", column)
                                .Raw("points", PointsJson(points))
                                .Raw("colour", ColourJson(series.lineColour))
                                .Number("width", series.lineWidth)
                                .Text("style", PenStyleName(series.lineStyle))
                                .Done());
        }
        if (series.markerVisible) {
            const MarkerStyle style = series.automaticMarkers ? (column == 1 ? MarkerStyle::FilledSquare
                                                                             : MarkerStyle::FilledCircle)
                                                              : series.markerStyle;
            markers.push_back(
                JsonObject()
                    .Integer("series", column)
                    .Raw("points", PointsJson(points))
                    .Text("shape", style == MarkerStyle::FilledCircle ? "circle" : "square")
                    .Number("size", series.markerSize)
                    .Raw("fill", ColourJson(series.markerFill))
                    .Raw("outline", ColourJson(series.markerOutlineColour))
                    .Number("outlineWidth", series.markerOutlineWidth)
                    .Text("outlineStyle", PenStyleName(series.markerOutlineStyle))
                    .Done());
        }
    }
    for (int column : kSeriesColumns) {
        const auto segment = StatisticLine(surface, column);
        if (!segment) continue;
        const ChartSeries& series = surface.Series(column);
        statistics.push_back(JsonObject()
                                 .Integer("series", column)
                                 .Raw("points", PointsJson({segment->from, segment->to}))
                                 .Raw("colour", ColourJson(series.statisticLineColour))
                                 .Number("width", series.statisticLineWidth)
                                 .Text("style", PenStyleName(series.regressionStyle))
                                 .Done());
    }
    return JsonObject()
        .Text("title", surface.titleText)
        .Text("titleFont", surface.titleFont)
        .Number("titleFontSize", surface.titleFontSize)
        .Raw("x", AxisJson(surface, 0))
        .Raw("y", AxisJson(surface, 1))
        .Raw("lines", JsonArray(lines))
        .Raw("statistics", JsonArray(statistics))
        .Raw("markers", JsonArray(markers))
        .Done();
}

namespace {

const char* MarkerName(StrainMarker marker) {
    switch (marker) {
    case StrainMarker::Circle:
        return "circle";
    case StrainMarker::Square:
        return "square";
    case StrainMarker::Triangle:
        return "triangle";
    case StrainMarker::Diamond:
        return "diamond";
    case StrainMarker::Star:
        return "star";
    case StrainMarker::Pentagon:
        return "pentagon";
    }
    return "circle";
}

struct Extent {
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void Take(const ChartPoint& p, bool logarithmicX) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || (logarithmicX && !(p.x > 0))) return;
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    bool Empty() const { return !(xMin <= xMax); }
};

std::string RangeJson(double minimum, double maximum, int divisions, bool logarithmic) {
    std::vector<std::string> ticks;
    if (logarithmic) {
        for (double decade = minimum; decade <= maximum * 1.000001; decade *= 10) {
            char label[32];
            std::snprintf(label, sizeof label, "%g", decade);
            ticks.push_back(JsonObject().Number("value", decade).Text("label", label).Done());
        }
        return JsonObject()
            .Number("min", minimum)
            .Number("max", maximum)
            .Bool("log", true)
            .Raw("ticks", JsonArray(ticks))
            .Done();
    }
    return JsonObject()
        .Number("min", minimum)
        .Number("max", maximum)
        .Bool("log", false)
        .Raw("ticks", TicksJson(minimum, maximum, divisions))
        .Done();
}

}  // namespace

std::string StrainChartJson(const StrainChart& chart) {
    std::vector<std::string> series;
    Extent extent;
    for (const StrainChartSeries& s : chart.series) {
        for (const ChartPoint& p : s.points) extent.Take(p, chart.logarithmicX);
        for (const ChartPoint& p : s.line) extent.Take(p, chart.logarithmicX);
        series.push_back(JsonObject()
                             .Text("label", s.label)
                             .Text("legend", s.legend)
                             .Bool("reference", s.reference)
                             .Raw("colour", ColourJson(s.colour))
                             .Text("marker", MarkerName(s.marker))
                             .Raw("points", PointsJson(s.points))
                             .Raw("line", PointsJson(s.line))
                             .Done());
    }
    if (extent.Empty()) extent = {.xMin = 1, .xMax = 10, .yMin = 0, .yMax = 100};
    std::string x;
    if (chart.logarithmicX) {
        // Whole decades around the doses, as the window's logarithmic axis.
        x = RangeJson(portable::pow(10.0, std::floor(portable::log10(extent.xMin))),
                      portable::pow(10.0, std::ceil(portable::log10(extent.xMax))), 0, true);
    } else {
        const AxisRange range = AutomaticAxisRange(extent.xMin, extent.xMax, 0);
        x = RangeJson(range.minimum, range.maximum, range.divisions, false);
    }
    std::string y;
    if (chart.view == StrainChartView::Mortality) {
        y = RangeJson(0, 100, 5, false);
    } else {
        const AxisRange range = AutomaticAxisRange(extent.yMin, extent.yMax, 0);
        y = RangeJson(range.minimum, range.maximum, range.divisions, false);
    }
    std::vector<std::string> order;
    for (int i : StrainDrawingOrder(chart)) order.push_back(std::to_string(i));
    return JsonObject()
        .Text("title", chart.series.empty() ? "Add datasets to see their lines here" : chart.title)
        .Text("xTitle", chart.xTitle)
        .Text("yTitle", chart.yTitle)
        .Raw("x", x)
        .Raw("y", y)
        .Raw("series", JsonArray(series))
        .Raw("order", JsonArray(order))
        .Done();
}
