#include "charts/chart_drawing.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/probit_functions.h"

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
constexpr ChartColour kLightBlue{128, 128, 255};

// Column count, row count, chart kind and legend, title, independent axes:
// the head every chart writes first.
void WriteHead(ChartSurface& surface, int columns, int rows, const char* titleFont, double titleFontSize,
               const std::string& title) {
    surface.SetColumnCount(columns);
    surface.SetRowCount(rows);
    // Every chart is an XY scatter chart without a legend.
    surface.legendShown = false;
    surface.titleFontSize = titleFontSize;
    surface.titleFont = titleFont;
    surface.titleText = title;
    surface.independentAxes = true;
}

void WriteBlackOutline(ChartSeries& series) {
    series.markerOutlineStyle = PenStyle::Solid;
    series.markerOutlineWidth = 5;
    series.markerOutlineColour.blue = 0;
    series.markerOutlineColour.red = 0;
    series.markerOutlineColour.green = 0;
}

void WriteBlueFill(ChartSeries& series) {
    series.markerFill.blue = 255;
    series.markerFill.red = 0;
    series.markerFill.green = 0;
}

// The observed points of the main window: blue squares with a hairline outline.
void WriteObservedMarkers(ChartSeries& series, bool writeRegressionStyle) {
    series.automaticMarkers = false;
    series.showLine = false;
    if (writeRegressionStyle) series.regressionStyle = PenStyle::None;
    series.markerVisible = true;
    series.markerSize = 160;
    series.markerStyle = MarkerStyle::FilledSquare;
    WriteBlackOutline(series);
    WriteBlueFill(series);
}

// The observed points of the large window's own charts: the fill's red only.
void WriteLargeMarkers(ChartSeries& series, bool writeRegressionStyle) {
    series.automaticMarkers = false;
    series.showLine = false;
    if (writeRegressionStyle) series.regressionStyle = PenStyle::None;
    series.markerVisible = true;
    series.markerSize = 100;
    series.markerStyle = MarkerStyle::FilledSquare;
    WriteBlackOutline(series);
    series.markerFill.red = 255;
    series.markerSize = 180;
}

void WriteGrid(ChartAxis& axis) {
    axis.gridStyle = PenStyle::Solid;
    axis.gridAutomaticColour = false;
    axis.gridColour.red = 0;
    axis.gridColour.green = 0;
    axis.gridColour.blue = 0;
}

void WriteStandardYAxis(ChartAxis& axis, const char* title, double titleFontSize) {
    axis.linearScale = true;
    axis.automaticRange = true;
    axis.ticksOutside = true;
    WriteGrid(axis);
    axis.titleFontSize = titleFontSize;
    axis.titleVisible = true;
    axis.titleText = title;
    axis.titleFont = "Arial";
}

// The x range is never written: it stays as the surface holds it. Whether
// the x values can be negative is written by every chart: doses cannot, so
// their axis starts at 0 at the lowest, while log doses and probits can.
void WriteStandardXAxis(ChartAxis& axis, const char* title, double titleFontSize, bool doses = false) {
    axis.linearScale = true;
    axis.nonNegative = doses;
    axis.titleFontSize = titleFontSize;
    axis.ticksOutside = true;
    axis.titleFont = "Arial";
    axis.titleVisible = true;
    axis.titleText = title;
}

void WriteStatisticLine(ChartSeries& series, PenStyle style, double width) {
    series.statisticLineColour.red = kLightBlue.red;
    series.statisticLineColour.green = kLightBlue.green;
    series.statisticLineColour.blue = kLightBlue.blue;
    series.statisticFlags = kStatisticRegression;
    series.regressionStyle = style;
    series.statisticLineWidth = width;
}

// Observed mortality of row i in percent; a row with no insects tested has none.
double ObservedMortalityPercent(const AnalysisState& state, int row) {
    const auto i = static_cast<std::size_t>(row);
    if (!(state.sampleSize[i] > 0)) return kMissing;
    return state.deadCount[i] / state.sampleSize[i] * 100;
}

// Kept dose j of grid row i: rows past the kept doses repeat the last one;
// with no kept doses there is no point.
int KeptDoseOfRow(const AnalysisState& state, int row) {
    return std::min(row, state.usedDoseCount);
}

double LogDoseOfRow(const AnalysisState& state, int row) {
    const int kept = KeptDoseOfRow(state, row);
    return kept < 1 ? kMissing : state.logDose[static_cast<std::size_t>(kept)];
}

double ProbitOfRow(const AnalysisState& state, int row) {
    const int kept = KeptDoseOfRow(state, row);
    return kept < 1 ? kMissing : state.empiricalProbit[static_cast<std::size_t>(kept)];
}

// The data of the mortality charts (the main window's and the large window's
// opening chart): dose and observed mortality, the control in row 1.
void WriteMortalityData(ChartSurface& surface, const AnalysisState& state) {
    for (int i = 0; i <= state.usedDoseCount; ++i) {
        surface.SetCell(i + 1, 1, state.dose[static_cast<std::size_t>(i)]);
        surface.SetCell(i + 1, 2, ObservedMortalityPercent(state, i));
    }
}

// Observed probits of the kept doses, rows 1..k, with the line probit = 5 as
// series 3 when the grid has its columns.
void WriteProbitData(ChartSurface& surface, const AnalysisState& state, bool withProbit5) {
    for (int i = 1; i <= state.usedDoseCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        surface.SetCell(i, 1, state.logDose[slot]);
        surface.SetCell(i, 2, state.empiricalProbit[slot]);
        if (withProbit5) {
            surface.SetCell(i, 3, state.logDose[slot]);
            surface.SetCell(i, 4, 5.0);
        }
    }
}

// The four members of the fiducial-chart family.
enum class Band { LogDose, Probit };

struct FiducialMember {
    Band band;
    const char* titleFont;
    double titleFontSize;
    const char* title;
    double firstLineMarkerSize;  // 0: only the final size is written
    double lineMarkerSize;
    bool redLineMarkers;
    PenStyle lineStyle;
    double firstObservedMarkerSize;  // 0: only the final size is written
    double observedMarkerSize;
    bool observedFillAllComponents;
    double axisTitleFontSize;
};

const FiducialMember kMainLogDoseBand{
    Band::LogDose,
    "Times New Roman",
    12,
    "Fiducial limits of log(LDx) (x = 1, 5, 10,.., 90, 95, and 99). Blue squares: observed.",
    0,
    160,
    true,
    PenStyle::DashDot,
    0,
    160,
    false,
    14};
const FiducialMember kMainProbitBand{
    Band::Probit,
    "Times New Roman",
    12,
    "Fiducial limits of probit vs. log(LDx) (x = 1, 5, 10, 20,..., 90, 95, and 99). Blue "
    "squares: observed data.",
    0,
    160,
    true,
    PenStyle::Dashed,
    0,
    160,
    true,
    14};
const FiducialMember kLargeLogDoseBand{
    Band::LogDose,
    "Arial",
    10,
    "Fiducial limits of log(LDx) (x=1,5,10,20,...,90,95,99). Blue squares: observed data.",
    120,
    180,
    false,
    PenStyle::DashDot,
    150,
    180,
    false,
    10};
const FiducialMember kLargeProbitBand{
    Band::Probit,
    "Arial",
    10,
    "Fiducial limits of probit vs. log(LDx) (x=1,5,10,20,...,90,95,99, 99.9, 99.9968% "
    "mortality). Blue squares: observed data.",
    0,
    180,
    false,
    PenStyle::Dashed,
    150,
    180,
    false,
    10};

bool DrawFiducialChart(ChartSurface& surface, const AnalysisState& state, const FiducialMember& member) {
    if (!FiducialLimitsAvailable(state)) return false;
    const int tableRows = state.lethalDoseCount;
    // Every kept dose gets its row, also past the table's rows.
    const int rows = std::max(tableRows, state.usedDoseCount);
    WriteHead(surface, 8, rows, member.titleFont, member.titleFontSize, member.title);

    ChartSeries& line = surface.Series(1);
    line.automaticMarkers = false;
    line.markerVisible = true;
    line.markerStyle = MarkerStyle::FilledCircle;
    if (member.firstLineMarkerSize > 0) line.markerSize = member.firstLineMarkerSize;
    if (member.redLineMarkers) {
        line.markerSize = member.lineMarkerSize;
        line.markerFill.blue = 0;
        line.markerFill.red = 255;
        line.markerFill.green = 0;
    }
    line.showLine = true;
    line.lineStyle = member.lineStyle;
    line.lineWidth = 30;
    if (!member.redLineMarkers) line.markerSize = member.lineMarkerSize;

    for (int column : {3, 5}) {
        ChartSeries& limit = surface.Series(column);
        limit.automaticMarkers = false;
        limit.showLine = true;
        limit.lineStyle = PenStyle::Dashed;
        limit.lineWidth = 40;
    }

    ChartSeries& observed = surface.Series(7);
    observed.automaticMarkers = false;
    observed.showLine = false;
    observed.regressionStyle = PenStyle::None;
    observed.markerVisible = true;
    observed.markerStyle = MarkerStyle::FilledSquare;
    WriteBlackOutline(observed);
    if (member.firstObservedMarkerSize > 0) observed.markerSize = member.firstObservedMarkerSize;
    if (member.observedFillAllComponents) {
        WriteBlueFill(observed);
    } else {
        observed.markerFill.blue = 255;
    }
    observed.markerSize = member.observedMarkerSize;

    WriteStandardYAxis(surface.Axis(1), "Probit", member.axisTitleFontSize);
    WriteStatisticLine(line, PenStyle::None, 20);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", member.axisTitleFontSize);

    // Rows past the table's repeat its last row, as rows past the kept doses
    // repeat the last dose.
    auto tableRow = [&](int row) { return static_cast<std::size_t>(std::min(row, tableRows)); };
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 1, state.lethalLogDose[tableRow(i)]);
        surface.SetCell(i, 2, state.lethalProbit[tableRow(i)]);
    }
    for (int i = 1; i <= rows; ++i) {
        const std::size_t u = tableRow(i);
        const bool logBand = member.band == Band::LogDose;
        surface.SetCell(i, 3, logBand ? state.lethalLogLower[u] : state.lethalLogDose[u]);
        surface.SetCell(i, 4, logBand ? state.lethalProbit[u] : state.lethalProbitLower[u]);
    }
    for (int i = 1; i <= rows; ++i) {
        const std::size_t u = tableRow(i);
        const bool logBand = member.band == Band::LogDose;
        surface.SetCell(i, 5, logBand ? state.lethalLogUpper[u] : state.lethalLogDose[u]);
        surface.SetCell(i, 6, logBand ? state.lethalProbit[u] : state.lethalProbitUpper[u]);
    }
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 7, LogDoseOfRow(state, i));
        surface.SetCell(i, 8, ProbitOfRow(state, i));
    }
    return true;
}

}  // namespace

void ShowMortality(ChartSurface& surface, const AnalysisState& state) {
    WriteHead(surface, 2, state.usedDoseCount + 1, "Times New Roman", 12, "Mortality vs. dose");
    WriteObservedMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "M (%)", 14);
    WriteStandardXAxis(surface.Axis(0), "dose", 14, true);
    WriteMortalityData(surface, state);
}

void ShowProbitPlot(ChartSurface& surface, const AnalysisState& state) {
    const int rows = std::max(kProbitPlotRows, state.usedDoseCount);
    WriteHead(surface, 2, rows, "Times New Roman", 12, "Observed");
    WriteObservedMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "Probit", 14);
    WriteStatisticLine(surface.Series(1), PenStyle::None, 20);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 14);
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 1, LogDoseOfRow(state, i));
        surface.SetCell(i, 2, ProbitOfRow(state, i));
    }
}

void ShowProbitwith5(ChartSurface& surface, const AnalysisState& state) {
    WriteHead(surface, 4, state.usedDoseCount, "Times New Roman", 12, "Probit vs. log(dose)");
    WriteObservedMarkers(surface.Series(1), false);
    WriteStatisticLine(surface.Series(1), PenStyle::Solid, 4);
    WriteStandardYAxis(surface.Axis(1), "Probit", 14);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 14);
    // Series 3, the line probit = 5, gets no settings: it looks as the surface
    // last left it.
    WriteProbitData(surface, state, true);
}

void ShowProbitMortality(ChartSurface& surface, ProbitMortalityCurve& curve) {
    for (int i = 1; i <= 100; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        curve.curveProbit[slot] = i * 0.1;
        curve.curveMortality[slot] = ConvertProbitToMortality(curve.curveProbit[slot]);
    }
    WriteHead(surface, 2, 100, "Times New Roman", 12, "Probit-Mortality curve");

    ChartSeries& series = surface.Series(1);
    series.automaticMarkers = false;
    series.showLine = true;
    series.lineStyle = PenStyle::Solid;
    series.lineWidth = 40;
    series.markerVisible = true;
    series.markerSize = 160;
    series.markerStyle = MarkerStyle::FilledSquare;
    WriteBlackOutline(series);
    WriteBlueFill(series);

    ChartAxis& y = surface.Axis(1);
    y.linearScale = true;
    y.automaticRange = true;
    y.SetMaximum(105);
    y.SetMinimum(-1);
    y.ticksOutside = true;
    y.majorDivisions = 10;
    WriteGrid(y);
    y.titleFontSize = 14;
    y.titleVisible = true;
    y.titleText = "Mortality";
    y.titleFont = "Arial";

    WriteStandardXAxis(surface.Axis(0), "Probit", 14);
    for (int i = 1; i <= 100; ++i) {
        surface.SetCell(i, 1, curve.curveProbit[static_cast<std::size_t>(i)]);
        surface.SetCell(i, 2, curve.curveMortality[static_cast<std::size_t>(i)]);
    }
}

bool ShowProbitWithFLofLD(ChartSurface& surface, const AnalysisState& state) {
    return DrawFiducialChart(surface, state, kMainLogDoseBand);
}

bool ShowProbitPlotWithFLofProbit(ChartSurface& surface, const AnalysisState& state) {
    return DrawFiducialChart(surface, state, kMainProbitBand);
}

void ShowRunFirstChart(ChartSurface& surface, const AnalysisState& state) {
    if (!ShowProbitWithFLofLD(surface, state)) ShowProbitPlot(surface, state);
}

void ShowLargeGraph(ChartSurface& surface, const AnalysisState& state) {
    WriteHead(surface, 2, state.usedDoseCount + 1, "Times New Roman", 12, "Mortality vs. dose");
    ChartSeries& series = surface.Series(1);
    series.automaticMarkers = false;
    series.showLine = false;
    // The regression flag and the line's colour stay as the surface holds them.
    series.regressionStyle = PenStyle::Solid;
    series.statisticLineWidth = 5;
    series.markerVisible = true;
    series.markerSize = 160;
    series.markerStyle = MarkerStyle::FilledSquare;
    WriteBlackOutline(series);
    series.markerFill.red = 255;
    WriteStandardYAxis(surface.Axis(1), "M (%)", 14);
    WriteStandardXAxis(surface.Axis(0), "dose", 14, true);
    WriteMortalityData(surface, state);
}

namespace LargeGraphs {

void ShowMortalityPlot(ChartSurface& surface, const AnalysisState& state) {
    WriteHead(surface, 2, state.usedDoseCount + 1, "Arial", 10, "Mortality vs. dose");
    WriteLargeMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "M (%)", 10);
    WriteStandardXAxis(surface.Axis(0), "dose", 10, true);
    WriteMortalityData(surface, state);
}

namespace {

void DrawLargeProbitChart(ChartSurface& surface, const AnalysisState& state, bool withProbit5) {
    WriteHead(surface, withProbit5 ? 4 : 2, state.usedDoseCount, "Arial", 10, "Probit vs. log(dose)");
    WriteLargeMarkers(surface.Series(1), false);
    WriteStatisticLine(surface.Series(1), PenStyle::Solid, 20);
    WriteStandardYAxis(surface.Axis(1), "Probit", 10);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 10);
    WriteProbitData(surface, state, withProbit5);
}

}  // namespace

void ShowProbitPlot(ChartSurface& surface, const AnalysisState& state) {
    DrawLargeProbitChart(surface, state, false);
}

void ShowProbitwith5(ChartSurface& surface, const AnalysisState& state) {
    DrawLargeProbitChart(surface, state, true);
}

bool ShowFLofLogDose(ChartSurface& surface, const AnalysisState& state) {
    return DrawFiducialChart(surface, state, kLargeLogDoseBand);
}

bool ShowFLofProbit(ChartSurface& surface, const AnalysisState& state) {
    return DrawFiducialChart(surface, state, kLargeProbitBand);
}

}  // namespace LargeGraphs

bool MainChartClick(ChartSurface& surface, const AnalysisState& state, int& chartClickCount) {
    chartClickCount += 1;
    if (chartClickCount > 4) chartClickCount = 0;
    switch (chartClickCount) {
    case 0:
        ShowMortality(surface, state);
        return true;
    case 1:
        ShowProbitPlot(surface, state);
        return true;
    case 2:
        return ShowProbitWithFLofLD(surface, state);
    case 3:
        return ShowProbitPlotWithFLofProbit(surface, state);
    default:
        ShowProbitwith5(surface, state);
        return true;
    }
}

void LargeChartClick(ChartSurface& surface, const AnalysisState& state, int& chartClickCount) {
    chartClickCount += 1;
    if (chartClickCount > 2) chartClickCount = 0;
    switch (chartClickCount) {
    case 0:
        LargeGraphs::ShowMortalityPlot(surface, state);
        break;
    case 1:
        LargeGraphs::ShowProbitPlot(surface, state);
        break;
    default:
        LargeGraphs::ShowProbitwith5(surface, state);
        break;
    }
}
