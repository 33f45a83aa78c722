#pragma once

#include <string>
#include <vector>

#include "charts/chart_geometry.h"
#include "charts/chart_surface.h"
#include "core/strain_set.h"
#include "core/strain_table.h"

// The chart of a comparison of strains: every dataset's observed points and
// fitted line on one chart, each dataset in its own colour and marker shape,
// the reference's line solid and thicker than the others'.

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
    {0, 0, 0},       {230, 159, 0},  {86, 180, 233}, {0, 158, 115},
    {0, 114, 178},   {213, 94, 0},   {204, 121, 167},
};
inline constexpr StrainMarker kStrainMarkers[] = {
    StrainMarker::Circle, StrainMarker::Square, StrainMarker::Triangle,
    StrainMarker::Diamond, StrainMarker::Star, StrainMarker::Pentagon,
};

struct StrainChartSeries {
    std::string label;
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
    std::vector<StrainChartSeries> series;  // one per dataset, in the set's order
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
// dataset's log doses and curves its doses.
StrainChart MakeStrainChart(const StrainSet& set, const std::vector<StrainRow>& rows,
                            StrainChartView view, const std::vector<int>& looks = {});
