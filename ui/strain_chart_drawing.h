#pragma once

#include <QImage>
#include <QSize>

#include "charts/strain_chart.h"

class QChart;

// The chart of a comparison of strains drawn with Qt Charts, from its model
// (charts/strain_chart.h): each dataset's lines and markers in the model's
// drawing order, the reference's last, and a legend of the chart's own that
// names every dataset whole (Qt's legend cuts long names and drops them when
// many), laid out anew below or beside the plot whenever the chart takes a
// new size. The legend is part of the chart, so that a saved image and a
// print show it as the window does.
QChart* DrawStrainChart(const StrainChart& model);

// The legend is a child item of the chart that holds the names it shows, a
// QStringList, as its data of this key.
inline constexpr int kStrainLegendNames = 0;

// The chart drawn at `size` (in logical pixels) on an image of `pixelRatio`
// pixels to each, white behind it.
QImage StrainChartImage(const StrainChart& model, const QSize& size, qreal pixelRatio);
