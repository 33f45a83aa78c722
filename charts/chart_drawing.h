#pragma once

#include <array>

#include "charts/chart_surface.h"
#include "core/model_fit.h"

// The charts of the analysis, each a procedure that writes its settings and
// its data into a chart surface in a fixed order. Settings a procedure does
// not write keep what the surface held, so earlier charts shape later ones.
//
// Each draws the fit of a completed Run, the Run's fit (FitModel with the
// Run's choice). A point that does not exist is written as NaN and is not
// plotted: the control of a dataset with no insects tested, the probits of a
// fit that gave no line (no Run yet), which has no fiducial limits either.

// The probit–mortality curve, points 1..100 (slot 0 unused).
struct ProbitMortalityCurve {
    std::array<double, 101> curveProbit{};
    std::array<double, 101> curveMortality{};
};

// What the charts of the main window and of the large window share for the
// whole run: one click counter for both click cycles, and the curve.
struct SharedCharts {
    int chartClickCount = 0;
    ProbitMortalityCurve curve;
};

// Rows of the grid of the observed-probit chart, and of the fiducial charts'
// grid (the rows of the lethal-dose table listed): at least these, more when
// more doses were kept, so that every kept dose is shown.
inline constexpr int kProbitPlotRows = 13;

// The main window's mortality chart: observed mortality in percent against
// dose, the control first.
void ShowMortality(ChartSurface& surface, const ModelFit& run);
// The main window's observed-probit chart, "Observed": observed probits
// against log10(dose).
void ShowProbitPlot(ChartSurface& surface, const ModelFit& run);
// The main window's probit chart with the line probit = 5: observed probits,
// their least-squares line and the line probit = 5.
void ShowProbitwith5(ChartSurface& surface, const ModelFit& run);
// The main window's probit–mortality curve: mortality against probit; needs no data.
void ShowProbitMortality(ChartSurface& surface, ProbitMortalityCurve& curve);

// The fitted probit line with its 95 % fiducial band at the rows of the
// lethal-dose table, and the observed probits. The band is the interval of
// log(LDx) at each probit (log-dose band) or of the probit at each log(LDx)
// (probit band). Each draws only when the fiducial limits exist and says
// whether it drew.
bool ShowProbitWithFLofLD(ChartSurface& surface, const ModelFit& run);
bool ShowProbitPlotWithFLofProbit(ChartSurface& surface, const ModelFit& run);

// The first chart of a completed Run: the log-dose band when the fiducial
// limits exist, else the observed-probit chart.
void ShowRunFirstChart(ChartSurface& surface, const ModelFit& run);

// The large window's opening chart, drawn by the main window's "L" in the
// main window's fonts: mortality against dose, with the least-squares line
// when this surface already carries the regression flag.
void ShowLargeGraph(ChartSurface& surface, const ModelFit& run);

// The large window's own charts.
namespace LargeGraphs {
// The large mortality chart: mortality against dose.
void ShowMortalityPlot(ChartSurface& surface, const ModelFit& run);
// The large probit chart: observed probits with their least-squares line.
void ShowProbitPlot(ChartSurface& surface, const ModelFit& run);
// The large probit chart with the line probit = 5 added.
void ShowProbitwith5(ChartSurface& surface, const ModelFit& run);
// "Fiducial limits of log(LDx)" and "Fiducial limits of probit for each
// log(LDx)": only when the fiducial limits exist; say whether they drew.
bool ShowFLofLogDose(ChartSurface& surface, const ModelFit& run);
bool ShowFLofProbit(ChartSurface& surface, const ModelFit& run);
}  // namespace LargeGraphs

// A click on the main window's chart: the counter steps through five charts,
// the observed probits, the log-dose band, the probit band, the probit chart
// with probit = 5, the mortality chart, and round again. The fiducial steps
// draw nothing when the limits do not exist. True when a chart was drawn.
bool MainChartClick(ChartSurface& surface, const ModelFit& run, int& chartClickCount);

// A click on the large window's chart: the same counter through the large
// mortality chart, the large probit chart and the one with probit = 5.
void LargeChartClick(ChartSurface& surface, const ModelFit& run, int& chartClickCount);
