#include "charts/chart_drawing.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/lethal_dose_table.h"
#include "core/probit_functions.h"

namespace {

// Stands for a cell without a value. A zero would be taken for a real reading, such as no deaths
// or a log dose of 0.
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

// All three components are written, so no red or green from an earlier chart mixes into the blue.
void WriteBlueFill(ChartSeries& series) {
    series.markerFill.blue = 255;
    series.markerFill.red = 0;
    series.markerFill.green = 0;
}

// The observed points of the main window: blue squares with a hairline outline.
void WriteObservedMarkers(ChartSeries& series, bool writeRegressionStyle) {
    series.automaticMarkers = false;
    series.showLine = false;
    // Charts that show a regression line pass false, because WriteStatisticLine sets the
    // regression style for them afterwards.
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
    // Green and blue are not touched, so the colour seen also depends on what the series held
    // before.
    series.markerFill.red = 255;
    // This is the size the series ends with; the 100 above is replaced before the function
    // returns.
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

// Sets the regression flag together with the pen, so the style decides whether the line shows:
// callers pass None for charts of points alone and Solid where the fitted line belongs. It
// overwrites any regressionStyle set earlier on the series, so it must come after the marker
// settings.
void WriteStatisticLine(ChartSeries& series, PenStyle style, double width) {
    series.statisticLineColour.red = kLightBlue.red;
    series.statisticLineColour.green = kLightBlue.green;
    series.statisticLineColour.blue = kLightBlue.blue;
    series.statisticFlags = kStatisticRegression;
    series.regressionStyle = style;
    series.statisticLineWidth = width;
}

// Observed mortality in percent of a row; a row with no insects tested has none.
double ObservedMortalityPercent(const DoseRow& row) {
    if (!(row.sampleSize > 0)) return kMissing;
    return row.deadCount / row.sampleSize * 100;
}

// The kept dose of grid row i (from 1): rows past the kept doses repeat the
// last one; with no kept doses there is none.
const UsedRow* KeptDoseOfRow(const ModelFit& run, int row) {
    const int kept = std::min(row, static_cast<int>(run.rows.size()));
    return kept < 1 ? nullptr : &run.rows[static_cast<std::size_t>(kept - 1)];
}

double LogDoseOfRow(const ModelFit& run, int row) {
    const UsedRow* kept = KeptDoseOfRow(run, row);
    return kept ? kept->logDose : kMissing;
}

double ProbitOfRow(const ModelFit& run, int row) {
    const UsedRow* kept = KeptDoseOfRow(run, row);
    return kept ? kept->empiricalValue : kMissing;
}

int KeptDoseCount(const ModelFit& run) {
    return static_cast<int>(run.rows.size());
}

// The data of the mortality charts (the main window's and the large window's
// opening chart): dose and observed mortality, the control in row 1.
void WriteMortalityData(ChartSurface& surface, const ModelFit& run) {
    surface.SetCell(1, 1, run.control.dose);
    surface.SetCell(1, 2, ObservedMortalityPercent(run.control));
    for (int i = 1; i <= KeptDoseCount(run); ++i) {
        const DoseRow& row = run.rows[static_cast<std::size_t>(i - 1)].row;
        surface.SetCell(i + 1, 1, row.dose);
        surface.SetCell(i + 1, 2, ObservedMortalityPercent(row));
    }
}

// Observed probits of the kept doses, rows 1..k, with the line probit = 5 as
// series 3 when the grid has its columns.
void WriteProbitData(ChartSurface& surface, const ModelFit& run, bool withProbit5) {
    for (int i = 1; i <= KeptDoseCount(run); ++i) {
        const UsedRow& used = run.rows[static_cast<std::size_t>(i - 1)];
        surface.SetCell(i, 1, used.logDose);
        surface.SetCell(i, 2, used.empiricalValue);
        if (withProbit5) {
            surface.SetCell(i, 3, used.logDose);
            surface.SetCell(i, 4, 5.0);
        }
    }
}

// The four members of the fiducial-chart family.
enum class Band { LogDose, Probit };

// Holds what differs between the four fiducial charts; everything else is fixed in
// DrawFiducialChart. The records below are filled by position, so a field that is added or moved
// here must be added or moved in each of them.
struct FiducialMember {
    // Chooses the direction of the limits: LogDose moves them along x at a fixed probit, Probit
    // moves them along y at a fixed log dose.
    Band band;
    const char* titleFont;
    double titleFontSize;
    const char* title;
    double firstLineMarkerSize;  // 0: only the final size is written
    double lineMarkerSize;
    // Also decides when lineMarkerSize is written: together with the red fill if true, after the
    // line settings if false. Either way the size is written once.
    bool redLineMarkers;
    PenStyle lineStyle;
    double firstObservedMarkerSize;  // 0: only the final size is written
    double observedMarkerSize;
    // When false only the blue component is written, and red and green stay as the series holds
    // them.
    bool observedFillAllComponents;
    double axisTitleFontSize;
};

const FiducialMember kMainLogDoseBand{
    .band = Band::LogDose,
    .titleFont = "Times New Roman",
    .titleFontSize = 12,
    .title = "Fiducial limits of log(LDx) (x = 1, 5, 10,.., 90, 95, and 99). Blue squares: observed.",
    .firstLineMarkerSize = 0,
    .lineMarkerSize = 160,
    .redLineMarkers = true,
    .lineStyle = PenStyle::DashDot,
    .firstObservedMarkerSize = 0,
    .observedMarkerSize = 160,
    .observedFillAllComponents = false,
    .axisTitleFontSize = 14};
const FiducialMember kMainProbitBand{
    .band = Band::Probit,
    .titleFont = "Times New Roman",
    .titleFontSize = 12,
    .title =
        "Fiducial limits of probit vs. log(LDx) (x = 1, 5, 10, 20,..., 90, 95, and 99). Blue "
        "squares: observed data.",
    .firstLineMarkerSize = 0,
    .lineMarkerSize = 160,
    .redLineMarkers = true,
    .lineStyle = PenStyle::Dashed,
    .firstObservedMarkerSize = 0,
    .observedMarkerSize = 160,
    .observedFillAllComponents = true,
    .axisTitleFontSize = 14};
const FiducialMember kLargeLogDoseBand{
    .band = Band::LogDose,
    .titleFont = "Arial",
    .titleFontSize = 10,
    .title = "Fiducial limits of log(LDx) (x=1,5,10,20,...,90,95,99). Blue squares: observed data.",
    .firstLineMarkerSize = 120,
    .lineMarkerSize = 180,
    .redLineMarkers = false,
    .lineStyle = PenStyle::DashDot,
    .firstObservedMarkerSize = 150,
    .observedMarkerSize = 180,
    .observedFillAllComponents = false,
    .axisTitleFontSize = 10};
const FiducialMember kLargeProbitBand{
    .band = Band::Probit,
    .titleFont = "Arial",
    .titleFontSize = 10,
    .title =
        "Fiducial limits of probit vs. log(LDx) (x=1,5,10,20,...,90,95,99, 99.9, 99.9968% "
        "mortality). Blue squares: observed data.",
    .firstLineMarkerSize = 0,
    .lineMarkerSize = 180,
    .redLineMarkers = false,
    .lineStyle = PenStyle::Dashed,
    .firstObservedMarkerSize = 150,
    .observedMarkerSize = 180,
    .observedFillAllComponents = false,
    .axisTitleFontSize = 10};

// The series of a fiducial chart: the line with its markers, the two limits,
// the observed points.
void WriteFiducialSeries(ChartSurface& surface, const FiducialMember& member) {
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
}

// The data of a fiducial chart's `rows` rows: the line at the listed rows of
// the lethal-dose table, its band, the observed points. Rows past the
// table's repeat its last row, as rows past the kept doses repeat the last
// dose.
void WriteFiducialData(ChartSurface& surface, const ModelFit& run, Band band, int rows) {
    std::vector<LethalDoseRow> table;
    for (int u = 0; u < kLethalDoseLevelsListed; ++u) table.push_back(LethalDoseTableRow(run, u));
    auto tableRow = [&](int row) -> const LethalDoseRow& {
        return table[static_cast<std::size_t>(std::min(row, kLethalDoseLevelsListed) - 1)];
    };
    const bool logBand = band == Band::LogDose;
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 1, tableRow(i).logDose);
        surface.SetCell(i, 2, tableRow(i).probit);
    }
    for (int i = 1; i <= rows; ++i) {
        const LethalDoseRow& u = tableRow(i);
        surface.SetCell(i, 3, logBand ? u.logLower : u.logDose);
        surface.SetCell(i, 4, logBand ? u.probit : u.probitLower);
    }
    for (int i = 1; i <= rows; ++i) {
        const LethalDoseRow& u = tableRow(i);
        surface.SetCell(i, 5, logBand ? u.logUpper : u.logDose);
        surface.SetCell(i, 6, logBand ? u.probit : u.probitUpper);
    }
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 7, LogDoseOfRow(run, i));
        surface.SetCell(i, 8, ProbitOfRow(run, i));
    }
}

bool DrawFiducialChart(ChartSurface& surface, const ModelFit& run, const FiducialMember& member) {
    if (!FiducialLimitsAvailable(run)) return false;
    // Every kept dose gets its row, also past the table's rows.
    const int rows = std::max(kLethalDoseLevelsListed, KeptDoseCount(run));
    WriteHead(surface, 8, rows, member.titleFont, member.titleFontSize, member.title);
    WriteFiducialSeries(surface, member);
    WriteStandardYAxis(surface.Axis(1), "Probit", member.axisTitleFontSize);
    WriteStatisticLine(surface.Series(1), PenStyle::None, 20);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", member.axisTitleFontSize);
    WriteFiducialData(surface, run, member.band, rows);
    return true;
}

}  // namespace

void ShowMortality(ChartSurface& surface, const ModelFit& run) {
    WriteHead(surface, 2, KeptDoseCount(run) + 1, "Times New Roman", 12, "Mortality vs. dose");
    WriteObservedMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "M (%)", 14);
    WriteStandardXAxis(surface.Axis(0), "dose", 14, true);
    WriteMortalityData(surface, run);
}

void ShowProbitPlot(ChartSurface& surface, const ModelFit& run) {
    const int rows = std::max(kProbitPlotRows, KeptDoseCount(run));
    WriteHead(surface, 2, rows, "Times New Roman", 12, "Observed");
    WriteObservedMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "Probit", 14);
    WriteStatisticLine(surface.Series(1), PenStyle::None, 20);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 14);
    for (int i = 1; i <= rows; ++i) {
        surface.SetCell(i, 1, LogDoseOfRow(run, i));
        surface.SetCell(i, 2, ProbitOfRow(run, i));
    }
}

void ShowProbitwith5(ChartSurface& surface, const ModelFit& run) {
    WriteHead(surface, 4, KeptDoseCount(run), "Times New Roman", 12, "Probit vs. log(dose)");
    WriteObservedMarkers(surface.Series(1), false);
    WriteStatisticLine(surface.Series(1), PenStyle::Solid, 4);
    WriteStandardYAxis(surface.Axis(1), "Probit", 14);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 14);
    // Series 3, the line probit = 5, gets no settings: it looks as the surface
    // last left it.
    WriteProbitData(surface, run, true);
}

// Needs no analysis: the curve is computed into the caller's arrays, which keep the values after
// the chart is drawn. Slots 1 to 100 are filled and slot 0 is left alone, so the arrays need at
// least 101 slots.
void ShowProbitMortality(ChartSurface& surface, ProbitMortalityCurve& curve) {
    for (int i = 1; i <= 100; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Runs from 0.1 to 10.0, with slot 50 at probit 5. Multiplying afresh for each slot,
        // instead of adding 0.1 repeatedly, keeps rounding errors from building up.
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
    // The limits lie a little outside 0 to 100, so the markers at the flat ends of the curve are
    // not cut by the frame.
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

bool ShowProbitWithFLofLD(ChartSurface& surface, const ModelFit& run) {
    return DrawFiducialChart(surface, run, kMainLogDoseBand);
}

bool ShowProbitPlotWithFLofProbit(ChartSurface& surface, const ModelFit& run) {
    return DrawFiducialChart(surface, run, kMainProbitBand);
}

void ShowRunFirstChart(ChartSurface& surface, const ModelFit& run) {
    if (!ShowProbitWithFLofLD(surface, run)) ShowProbitPlot(surface, run);
}

void ShowLargeGraph(ChartSurface& surface, const ModelFit& run) {
    WriteHead(surface, 2, KeptDoseCount(run) + 1, "Times New Roman", 12, "Mortality vs. dose");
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
    WriteMortalityData(surface, run);
}

namespace LargeGraphs {

void ShowMortalityPlot(ChartSurface& surface, const ModelFit& run) {
    WriteHead(surface, 2, KeptDoseCount(run) + 1, "Arial", 10, "Mortality vs. dose");
    WriteLargeMarkers(surface.Series(1), true);
    WriteStandardYAxis(surface.Axis(1), "M (%)", 10);
    WriteStandardXAxis(surface.Axis(0), "dose", 10, true);
    WriteMortalityData(surface, run);
}

namespace {

void DrawLargeProbitChart(ChartSurface& surface, const ModelFit& run, bool withProbit5) {
    WriteHead(surface, withProbit5 ? 4 : 2, KeptDoseCount(run), "Arial", 10, "Probit vs. log(dose)");
    WriteLargeMarkers(surface.Series(1), false);
    WriteStatisticLine(surface.Series(1), PenStyle::Solid, 20);
    WriteStandardYAxis(surface.Axis(1), "Probit", 10);
    WriteStandardXAxis(surface.Axis(0), "log (dose)", 10);
    WriteProbitData(surface, run, withProbit5);
}

}  // namespace

void ShowProbitPlot(ChartSurface& surface, const ModelFit& run) {
    DrawLargeProbitChart(surface, run, false);
}

void ShowProbitwith5(ChartSurface& surface, const ModelFit& run) {
    DrawLargeProbitChart(surface, run, true);
}

bool ShowFLofLogDose(ChartSurface& surface, const ModelFit& run) {
    return DrawFiducialChart(surface, run, kLargeLogDoseBand);
}

bool ShowFLofProbit(ChartSurface& surface, const ModelFit& run) {
    return DrawFiducialChart(surface, run, kLargeProbitBand);
}

}  // namespace LargeGraphs

bool MainChartClick(ChartSurface& surface, const ModelFit& run, int& chartClickCount) {
    chartClickCount += 1;
    if (chartClickCount > 4) chartClickCount = 0;
    switch (chartClickCount) {
    case 0:
        ShowMortality(surface, run);
        return true;
    case 1:
        ShowProbitPlot(surface, run);
        return true;
    case 2:
        return ShowProbitWithFLofLD(surface, run);
    case 3:
        return ShowProbitPlotWithFLofProbit(surface, run);
    default:
        ShowProbitwith5(surface, run);
        return true;
    }
}

void LargeChartClick(ChartSurface& surface, const ModelFit& run, int& chartClickCount) {
    chartClickCount += 1;
    if (chartClickCount > 2) chartClickCount = 0;
    switch (chartClickCount) {
    case 0:
        LargeGraphs::ShowMortalityPlot(surface, run);
        break;
    case 1:
        LargeGraphs::ShowProbitPlot(surface, run);
        break;
    default:
        LargeGraphs::ShowProbitwith5(surface, run);
        break;
    }
}
