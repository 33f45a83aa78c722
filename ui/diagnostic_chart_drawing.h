#pragma once

#include "charts/diagnostic_chart.h"

class QChart;

// The figure of single-dose tests drawn with Qt Charts from its model
// (charts/diagnostic_chart.h): each interval a vertical line, each
// mortality a marker filled by its category, the thresholds dashed lines
// across, the tests along the bottom by their labels.
QChart* DrawDiagnosticChart(const DiagnosticChart& model);
