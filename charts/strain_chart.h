#pragma once

#include <string>
#include <vector>

#include "charts/chart_geometry.h"
#include "charts/chart_surface.h"
#include "core/strain_set.h"
#include "core/strain_table.h"

// The chart of a comparison of strains: every dataset's observed points and
// fitted line on one chart, each dataset in its own colour and marker shape,
// the reference's line solid and thicker than the others' and drawn over
// them; a legend that names every dataset, and the chart's text alternative.

// The two views: the lines against log10(dose) on the model's own scale
// (probits for the probit), or the corrected mortality (%) against the dose
// on a logarithmic axis with the fitted curves.
enum class StrainChartView { Lines, Mortality };

// Marker shapes a reader tells apart without colour.
enum class StrainMarker { Circle, Square, Triangle, Diamond, Star, Pentagon };

// Colours that readers with any common colour-vision deficiency can tell
// apart (Okabe and Ito's palette, without its yellow, which is too pale on
// white), in the order the datasets take them.
inline constexpr ChartColour kStrainColours[] = {
    {0, 0, 0},     {230, 159, 0}, {86, 180, 233},  {0, 158, 115},
    {0, 114, 178}, {213, 94, 0},  {204, 121, 167},
};
inline constexpr StrainMarker kStrainMarkers[] = {
    StrainMarker::Circle,  StrainMarker::Square, StrainMarker::Triangle,
    StrainMarker::Diamond, StrainMarker::Star,   StrainMarker::Pentagon,
};

struct StrainChartSeries {
    std::string label;
    std::string legend;  // the label as the legend gives it (LegendLabel)
    bool reference = false;
    ChartColour colour;
    StrainMarker marker = StrainMarker::Circle;
    std::vector<ChartPoint> points;  // the observed doses the view can show
    std::vector<ChartPoint> line;    // the fitted line or curve; empty when not fitted
};

struct StrainChart {
    StrainChartView view = StrainChartView::Lines;
    std::string title;
    std::string xTitle;
    std::string yTitle;
    bool logarithmicX = false;
    std::vector<StrainChartSeries> series;    // one per dataset, in the set's order
    DoseMeasure measure = DoseMeasure::Dose;  // the words of the axis, the titles and the LD50
};

// The colour and marker of the dataset at `index`: no two of the first
// kMaxStrains datasets share both.
ChartColour StrainColour(int index);
StrainMarker StrainMarkerOf(int index);

// The chart of the set's datasets, `rows` being MakeStrainTable(set), each
// dataset drawn in the colour and marker of its number in `looks` (of its
// place in the set when `looks` is empty or too short). Each
// dataset's points are its treated doses with their mortality corrected for
// the natural mortality of its line; the lines view leaves out the doses at
// 0 % and 100 %, which have no value on the model's scale. Lines span the
// dataset's log doses and curves its doses. The titles speak of the measure:
// "log10(concentration)", "Mortality of the datasets by time".
StrainChart MakeStrainChart(const StrainSet& set, const std::vector<StrainRow>& rows,
                            StrainChartView view, const std::vector<int>& looks = {},
                            DoseMeasure measure = DoseMeasure::Dose);

// The label a legend gives a dataset: the label whole up to
// kLegendLabelLength characters (not bytes), a longer one cut there with
// "…"; the reference's followed by " (reference)".
inline constexpr int kLegendLabelLength = 40;
std::string LegendLabel(const std::string& label, bool reference);

// The order the series are drawn in, by their index in the chart: the
// reference last, so that no other dataset's line or marker hides its own.
std::vector<int> StrainDrawingOrder(const StrainChart& chart);

// Where the legend goes and how its entries lie. Entry i stands in column
// i / rows, row i % rows (the datasets read down each column in their order).
struct StrainLegendLayout {
    bool beside = false;  // to the right of the plot; otherwise below it
    int columns = 1;
    int rows = 0;
    std::vector<double> columnWidths;  // each column's widest entry
    double width = 0;                  // of the whole legend, the gaps between columns included
    double height = 0;
};

// The legend of entries `entryWidths` wide (marker and text) and
// `entryHeight` high in a chart `width` x `height` with `gap` between columns:
// below the plot in as many columns as fit across, or beside it in as few
// columns as hold every entry in the height, whichever leaves the plot the
// larger area (below when beside leaves no room).
StrainLegendLayout LayOutStrainLegend(const std::vector<double>& entryWidths, double entryHeight,
                                      double width, double height, double gap);

// The chart's text alternative for a screen reader: its title and axes, then
// for each dataset its label, whether it is the reference, its fitted line
// on the chart's scale and its LD50, or why it has no line: `notFitted`,
// the words of each row's status (those of output/status_text.h, which the
// caller makes). Numbers to 4 significant digits.
std::string StrainChartDescription(const StrainChart& chart, const StrainSet& set,
                                   const std::vector<StrainRow>& rows,
                                   const std::vector<std::string>& notFitted);
