#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/chart_drawing.h"
#include "charts/chart_geometry.h"
#include "core/lethal_dose_table.h"
#include "core/model_fit.h"
#include "core/probit_functions.h"
#include "output/status_text.h"
#include "tests/test_support.h"

namespace {

// The rows are one control followed by five treated doses, so tests expect six points where the
// control is drawn and five where only kept doses are.
const std::vector<DoseRow>& kExample = kExampleRows;
// A flat response: g is far above 1, so the fiducial limits do not exist.
const std::vector<DoseRow> kFlat = {{0, 49, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

// The Run's fit of these rows, expected to complete.
ModelFit Analysed(const std::vector<DoseRow>& rows) {
    return FitOrFail(rows);
}

// What the charts are given before the first Run: a fit of no data.
ModelFit NoRunYet() {
    return FitModel(Dataset{});
}

// The lethal-dose table's row u, from 1 as the chart's rows count.
LethalDoseRow TableRow(const ModelFit& fit, int u) {
    return LethalDoseTableRow(fit, u - 1);
}

// The log dose and the empirical probit of kept dose i, from 1.
double LogDoseOf(const ModelFit& fit, int i) {
    return fit.rows[static_cast<std::size_t>(i - 1)].logDose;
}
double ProbitOf(const ModelFit& fit, int i) {
    return fit.rows[static_cast<std::size_t>(i - 1)].empiricalValue;
}

// A control and `treated` doses whose mortality rises from 5 % to 95 %.
std::vector<DoseRow> RisingDoses(int treated) {
    // The control has no dead insects, and the treated doses are added after it, so dose i sits at
    // index i of the vector.
    std::vector<DoseRow> rows = {{0, 50, 0}};
    for (int i = 1; i <= treated; ++i) {
        // Needs at least two treated doses, since one would divide by zero. With 16 doses, i = 2
        // gives 2.5 + 45 / 15 = 5.5, which rounds to 6 dead of 50. The count stays strictly
        // between 0 and 50, so no dose has a mortality of 0 % or 100 %.
        const double dead = std::round(2.5 + 45.0 * (i - 1) / (treated - 1));
        // Successive doses differ by a factor of 10^0.1, which puts their logarithms at equal
        // steps of 0.1: dose 16 has log dose 1.6.
        rows.push_back({std::pow(10.0, 0.1 * i), 50, dead});
    }
    return rows;
}

std::vector<ChartPoint> Points(const ChartSurface& surface, int column = 1) {
    return SeriesPoints(surface, column);
}

TEST(MainChartCycle, SixClicksAfterStartUpShowBTheTwoFiducialChartsCAB) {
    const ModelFit state = Analysed(kExample);
    ChartSurface surface;
    int chartClickCount = 0;
    const std::vector<std::string> titles = {
        "Observed",
        "Fiducial limits of log(LDx) (x = 1, 5, 10,.., 90, 95, and 99). Blue squares: observed.",
        "Fiducial limits of probit vs. log(LDx) (x = 1, 5, 10, 20,..., 90, 95, and 99). Blue "
        "squares: observed data.",
        "Probit vs. log(dose)",
        "Mortality vs. dose",
        "Observed",
    };
    for (const std::string& title : titles) {
        EXPECT_TRUE(MainChartClick(surface, state, chartClickCount));
        EXPECT_EQ(surface.titleText, title);
    }
    EXPECT_EQ(chartClickCount, 1);
}

TEST(MainChartCycle, WithoutFiducialLimitsTheFiducialStepsChangeNothing) {
    const ModelFit state = Analysed(kFlat);
    ASSERT_GT(state.line.gValue, 1);
    ChartSurface surface;
    int chartClickCount = 0;
    ASSERT_TRUE(MainChartClick(surface, state, chartClickCount));
    const ChartSurface chartB = surface;
    for (int click = 2; click <= 3; ++click) {
        EXPECT_FALSE(MainChartClick(surface, state, chartClickCount));
        EXPECT_EQ(chartClickCount, click);
        EXPECT_EQ(surface, chartB);
    }
    EXPECT_TRUE(MainChartClick(surface, state, chartClickCount));
    EXPECT_EQ(surface.titleText, "Probit vs. log(dose)");

    // Run's first chart is then the plain probit chart.
    ChartSurface first;
    ShowRunFirstChart(first, state);
    EXPECT_EQ(first.titleText, "Observed");
    EXPECT_FALSE(ShowProbitWithFLofLD(first, NoRunYet()));  // no analysis yet
}

TEST(MainCharts, ChartCDrawsTheProbit5LineAsTheSurfaceLastLeftSeries3) {
    const ModelFit state = Analysed(kExample);
    ChartSurface fresh;
    ShowProbitwith5(fresh, state);
    EXPECT_EQ(fresh.Series(3), ChartSurface().Series(3));
    EXPECT_EQ(fresh.Series(3).lineStyle, PenStyle::Solid);

    ChartSurface afterFiducial;
    ASSERT_TRUE(ShowProbitWithFLofLD(afterFiducial, state));
    ShowProbitwith5(afterFiducial, state);
    EXPECT_EQ(afterFiducial.Series(3).lineStyle, PenStyle::Dashed);
    EXPECT_EQ(afterFiducial.Series(3).lineWidth, 40);
    EXPECT_TRUE(afterFiducial.Series(3).showLine);

    // The line probit = 5 under every kept dose, and the observed points'
    // own least-squares line, thin and light blue.
    const std::vector<ChartPoint> line5 = Points(afterFiducial, 3);
    ASSERT_EQ(line5.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(line5[static_cast<std::size_t>(i)].x, LogDoseOf(state, i + 1));
        EXPECT_EQ(line5[static_cast<std::size_t>(i)].y, 5.0);
    }
    const ChartSeries& observed = afterFiducial.Series(1);
    EXPECT_EQ(observed.statisticLineWidth, 4);
    EXPECT_EQ(observed.statisticLineColour, (ChartColour{128, 128, 255}));
    EXPECT_TRUE(StatisticLine(afterFiducial, 1).has_value());
}

TEST(MainCharts, ChartAShowsTheControlFirstAndLeavesOutAControlWithNoInsects) {
    const ModelFit state = Analysed(kExample);
    ChartSurface surface;
    ShowMortality(surface, state);
    const std::vector<ChartPoint> points = Points(surface);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], (ChartPoint{0, 0}));
    EXPECT_DOUBLE_EQ(points[5].y, 44.0 / 50.0 * 100);
    EXPECT_EQ(surface.Axis(1).titleText, "M (%)");
    EXPECT_EQ(surface.Axis(0).titleText, "dose");

    // Before any Run (the probit–mortality curve, then clicks) the dataset is
    // empty: its control point does not exist.
    ChartSurface empty;
    ShowMortality(empty, NoRunYet());
    EXPECT_EQ(empty.RowCount(), 1);
    EXPECT_TRUE(Points(empty).empty());
    ShowProbitPlot(empty, NoRunYet());
    EXPECT_TRUE(Points(empty).empty());
}

TEST(MainCharts, ChartBRepeatsTheLastKeptDoseAndShowsEveryKeptDose) {
    const ModelFit five = Analysed(kExample);
    ChartSurface surface;
    ShowProbitPlot(surface, five);
    ASSERT_EQ(surface.RowCount(), 13);
    for (int row = 6; row <= 13; ++row) {
        EXPECT_EQ(surface.Cell(row, 1), LogDoseOf(five, 5)) << row;
        EXPECT_EQ(surface.Cell(row, 2), ProbitOf(five, 5)) << row;
    }
    EXPECT_EQ(surface.Series(1).statisticFlags, kStatisticRegression);
    EXPECT_EQ(surface.Series(1).regressionStyle, PenStyle::None);
    EXPECT_FALSE(StatisticLine(surface, 1).has_value());

    const ModelFit sixteen = Analysed(RisingDoses(16));
    ASSERT_EQ(sixteen.rows.size(), 16u);
    ShowProbitPlot(surface, sixteen);
    ASSERT_EQ(surface.RowCount(), 16);
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(surface.Cell(row, 1), LogDoseOf(sixteen, row)) << row;
}

// The 100 rows step through the probits by 0.1, so row 50 is probit 5. The curve object keeps the
// same mortalities under the same 1-based index as the rows.
TEST(MainCharts, ProbitMortalityCurveRunsFromMinus1To105With10Divisions) {
    ChartSurface surface;
    ProbitMortalityCurve curve;
    ShowProbitMortality(surface, curve);
    ASSERT_EQ(surface.RowCount(), 100);
    EXPECT_DOUBLE_EQ(surface.Cell(1, 1), 0.1);
    EXPECT_DOUBLE_EQ(surface.Cell(100, 1), 10.0);
    EXPECT_EQ(surface.Cell(50, 2), ConvertProbitToMortality(5.0));
    EXPECT_EQ(curve.curveMortality[50], surface.Cell(50, 2));
    const AxisRange y = AxisRangeOf(surface, 1);
    EXPECT_EQ(y.minimum, -1);
    EXPECT_EQ(y.maximum, 105);
    EXPECT_EQ(y.divisions, 10);
    EXPECT_EQ(surface.Axis(1).titleText, "Mortality");
    EXPECT_EQ(surface.Axis(0).titleText, "Probit");

    // The next standard y axis is automatic again, and keeps the 10 divisions.
    ShowMortality(surface, Analysed(kExample));
    EXPECT_TRUE(surface.Axis(1).automaticRange);
    EXPECT_EQ(AxisRangeOf(surface, 1).divisions, 10);
}

TEST(FiducialCharts, FifteenRowsWithTheBandAndTheRepeatedObservedPoint) {
    const ModelFit state = Analysed(kExample);
    ChartSurface surface;
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, state));
    ASSERT_EQ(surface.ColumnCount(), 8);
    ASSERT_EQ(surface.RowCount(), 15);
    EXPECT_EQ(surface.Cell(9, 1), TableRow(state, 9).logDose);
    EXPECT_EQ(surface.Cell(9, 2), 5.0);
    EXPECT_EQ(surface.Cell(9, 3), TableRow(state, 9).logLower);
    EXPECT_EQ(surface.Cell(9, 6), 5.0);
    EXPECT_EQ(surface.Cell(15, 7), LogDoseOf(state, 5));
    EXPECT_EQ(surface.Series(1).markerFill, (ChartColour{255, 0, 0}));
    EXPECT_EQ(surface.Series(1).lineStyle, PenStyle::DashDot);
    EXPECT_EQ(surface.Series(7).markerFill, (ChartColour{0, 0, 255}));

    ASSERT_TRUE(ShowProbitPlotWithFLofProbit(surface, state));
    EXPECT_EQ(surface.Cell(9, 3), TableRow(state, 9).logDose);
    EXPECT_EQ(surface.Cell(9, 4), TableRow(state, 9).probitLower);
    EXPECT_EQ(surface.Cell(9, 6), TableRow(state, 9).probitUpper);
    EXPECT_EQ(surface.Series(1).lineStyle, PenStyle::Dashed);

    // 17 kept doses: every one is shown; the table's rows past 15 repeat row 15.
    const ModelFit seventeen = Analysed(RisingDoses(17));
    ASSERT_EQ(seventeen.rows.size(), 17u);
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, seventeen));
    ASSERT_EQ(surface.RowCount(), 17);
    EXPECT_EQ(surface.Cell(17, 7), LogDoseOf(seventeen, 17));
    EXPECT_EQ(surface.Cell(17, 1), TableRow(seventeen, 15).logDose);
}

TEST(LargeCharts, OpeningChartHasALeastSquaresLineOnlyAfterTheSurfaceCarriesTheFlag) {
    const ModelFit state = Analysed(kExample);
    ChartSurface surface;
    ShowLargeGraph(surface, state);
    EXPECT_EQ(surface.RowCount(), 6);
    EXPECT_FALSE(StatisticLine(surface, 1).has_value());
    // Red markers: the fill's red is written, green and blue are the series' own.
    EXPECT_EQ(surface.Series(1).markerFill, (ChartColour{255, 0, 0}));

    LargeGraphs::ShowProbitPlot(surface, state);  // "Probit", then "M" and "L" again
    ShowLargeGraph(surface, state);
    const auto line = StatisticLine(surface, 1);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(surface.Series(1).statisticLineWidth, 5);
    EXPECT_EQ(line->from.x, 0);
    EXPECT_EQ(line->to.x, 10.2);
}

TEST(LargeCharts, OwnChartsShowMarkers180AndTheirRows) {
    const ModelFit state = Analysed({kExample.begin(), kExample.begin() + 4});
    ASSERT_EQ(state.rows.size(), 3u);
    struct Case {
        void (*draw)(ChartSurface&, const ModelFit&);
        int rows;
        int columns;
    };
    const Case cases[] = {{LargeGraphs::ShowMortalityPlot, 4, 2},
                          {LargeGraphs::ShowProbitPlot, 3, 2},
                          {LargeGraphs::ShowProbitwith5, 3, 4}};
    ChartSurface surface;
    for (const Case& c : cases) {
        c.draw(surface, state);
        EXPECT_EQ(surface.Series(1).markerSize, 180);
        EXPECT_EQ(surface.RowCount(), c.rows);
        EXPECT_EQ(surface.ColumnCount(), c.columns);
        EXPECT_EQ(surface.titleFont, "Arial");
        EXPECT_EQ(surface.Axis(0).titleFontSize, 10);
    }
    const auto line = StatisticLine(surface, 1);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(surface.Series(1).statisticLineWidth, 20);
}

TEST(LargeCharts, FiducialButtonsKeepWhatTheyDoNotWrite) {
    const ModelFit state = Analysed(kExample);
    ChartSurface surface;
    ShowLargeGraph(surface, state);
    ASSERT_TRUE(LargeGraphs::ShowFLofLogDose(surface, state));
    // The line's markers: size 180, the fill left by the opening chart (red).
    EXPECT_EQ(surface.Series(1).markerSize, 180);
    EXPECT_EQ(surface.Series(1).markerFill, (ChartColour{255, 0, 0}));
    EXPECT_EQ(surface.Series(7).markerSize, 180);
    EXPECT_EQ(surface.Axis(1).titleFontSize, 10);
    ASSERT_TRUE(LargeGraphs::ShowFLofProbit(surface, state));
    EXPECT_EQ(surface.titleText,
              "Fiducial limits of probit vs. log(LDx) (x=1,5,10,20,...,90,95,99, 99.9, 99.9968% "
              "mortality). Blue squares: observed data.");
    EXPECT_EQ(surface.RowCount(), 15);

    const ModelFit flat = Analysed(kFlat);
    const ChartSurface before = surface;
    EXPECT_FALSE(LargeGraphs::ShowFLofLogDose(surface, flat));
    EXPECT_FALSE(LargeGraphs::ShowFLofProbit(surface, flat));
    EXPECT_EQ(surface, before);
}

TEST(SharedChartClickCount, TheLargeWindowWrapsAfter2AndTheMainWindowGoesOn) {
    const ModelFit state = Analysed(kExample);
    ChartSurface main;
    ChartSurface large;
    int chartClickCount = 0;
    for (int click = 0; click < 3; ++click) MainChartClick(main, state, chartClickCount);
    ASSERT_EQ(chartClickCount, 3);
    LargeChartClick(large, state, chartClickCount);
    EXPECT_EQ(chartClickCount, 0);
    EXPECT_EQ(large.titleText, "Mortality vs. dose");
    EXPECT_EQ(large.Series(1).markerSize, 180);
    MainChartClick(main, state, chartClickCount);
    EXPECT_EQ(main.titleText, "Observed");
    LargeChartClick(large, state, chartClickCount);
    EXPECT_EQ(chartClickCount, 2);
    EXPECT_EQ(large.ColumnCount(), 4);
}

TEST(ChartSurfaceModel, ColoursAreWrittenComponentByComponent) {
    ChartSurface surface;
    // An unusual starting colour shows which components get written. The first fiducial chart sets
    // blue alone and leaves 10 and 20 in place; the second ends with red and green at 0 as well.
    surface.Series(7).markerFill = {10, 20, 30};
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, Analysed(kExample)));
    EXPECT_EQ(surface.Series(7).markerFill, (ChartColour{10, 20, 255}));
    ASSERT_TRUE(ShowProbitPlotWithFLofProbit(surface, Analysed(kExample)));
    EXPECT_EQ(surface.Series(7).markerFill, (ChartColour{0, 0, 255}));
}

TEST(ChartGeometry, LeastSquaresLineRunsFromTheSmallestToTheLargestX) {
    ChartSurface surface;
    surface.SetColumnCount(2);
    surface.SetRowCount(4);
    // The last row has no x, so its y of 9 must not count. The other three have means 2 and 4, a
    // slope of (2 + 1.5) / 2 = 1.75 and an intercept of 4 - 3.5 = 0.5, giving 2.25 at x = 1 and
    // 5.75 at x = 3.
    const double cells[4][2] = {{1, 2}, {2, 4.5}, {3, 5.5}, {NAN, 9}};
    for (int row = 1; row <= 4; ++row) {
        surface.SetCell(row, 1, cells[row - 1][0]);
        surface.SetCell(row, 2, cells[row - 1][1]);
    }
    surface.Series(1).statisticFlags = kStatisticRegression;
    surface.Series(1).regressionStyle = PenStyle::Solid;
    const auto line = StatisticLine(surface, 1);
    ASSERT_TRUE(line.has_value());
    // y = 0.5 + 1.75 x through the three points that exist.
    EXPECT_DOUBLE_EQ(line->from.x, 1);
    EXPECT_DOUBLE_EQ(line->from.y, 2.25);
    EXPECT_DOUBLE_EQ(line->to.x, 3);
    EXPECT_DOUBLE_EQ(line->to.y, 5.75);
}

// A dose is never negative: an axis of doses starts at 0, or at a round number
// at or below the lowest dose, and never shows negative doses; an axis whose
// values can be negative keeps its margin below them.
TEST(ChartGeometry, AnAxisOfDosesStartsAtZeroOrAbove) {
    struct Case {
        double low, high;
        int divisions;
        AxisRange expected;
    };
    const Case cases[] = {
        {0, 256, 0, {0, 275, 11}},  // without the rule -25 to 275
        {0, 88, 0, {0, 100, 10}},   // without the rule -10 to 100
        {0, 95, 10, {0, 100, 10}},  // ten divisions from 0 need only a step of 10
        {0, 0, 0, {0, 0.55, 11}},    {150, 400, 0, {125, 425, 12}},  // far from 0 the margin stays
        {-2, 3, 0, {-2.5, 3.5, 12}},                                 // values below 0 keep theirs
    };
    for (const Case& c : cases) {
        const AxisRange range = AutomaticAxisRange(c.low, c.high, c.divisions, true);
        EXPECT_NEAR(range.minimum, c.expected.minimum, 1e-9) << c.low << ".." << c.high;
        EXPECT_NEAR(range.maximum, c.expected.maximum, 1e-9) << c.low << ".." << c.high;
        EXPECT_EQ(range.divisions, c.expected.divisions) << c.low << ".." << c.high;
    }

    // The mortality charts of the main window and of the large window, on the
    // doses 0 to 256 of a field population; then a chart of log doses, some
    // of them below 0, on the same surface.
    const ModelFit field = Analysed({{0, 50, 3},
                                     {4, 50, 7},
                                     {8, 49, 10},
                                     {16, 50, 19},
                                     {32, 50, 26},
                                     {64, 48, 36},
                                     {128, 50, 44},
                                     {256, 50, 47}});
    const ModelFit smallDoses =
        Analysed({{0, 50, 1}, {0.25, 50, 5}, {0.5, 50, 12}, {1, 50, 25}, {2, 50, 38}, {4, 50, 46}});
    const struct {
        const char* what;
        void (*draw)(ChartSurface&, const ModelFit&);
    } mortalityCharts[] = {{"main window", ShowMortality},
                           {"large window's opening chart", ShowLargeGraph},
                           {"large window's \"Mortality\"", LargeGraphs::ShowMortalityPlot}};
    for (const auto& chart : mortalityCharts) {
        ChartSurface surface;
        chart.draw(surface, field);
        const AxisRange doses = AxisRangeOf(surface, 0);
        EXPECT_EQ(doses.minimum, 0) << chart.what;
        EXPECT_GE(doses.maximum, 256) << chart.what;
        LargeGraphs::ShowProbitPlot(surface, smallDoses);
        EXPECT_LT(AxisRangeOf(surface, 0).minimum, std::log10(0.25)) << chart.what;
    }
}

TEST(ChartGeometry, AutomaticRangesEndOnRoundNumbersWithAMargin) {
    struct Case {
        double low, high;
        int divisions;
        AxisRange expected;
    };
    const Case cases[] = {
        {0, 88, 0, {-10, 100, 11}},  {3.4, 6.5, 0, {3, 7, 8}},   {0.415, 1.0086, 0, {0.3, 1.1, 8}},
        {0, 95, 10, {-12, 108, 10}},  // ten divisions need a step of 12
        {5, 5, 0, {4.4, 5.6, 12}},   {0, 0, 0, {-0.6, 0.6, 12}}, {-1e6, 3e6, 0, {-1.5e6, 3.5e6, 10}},
    };
    for (const Case& c : cases) {
        const AxisRange range = AutomaticAxisRange(c.low, c.high, c.divisions);
        EXPECT_NEAR(range.minimum, c.expected.minimum, 1e-9 * std::fabs(c.high - c.low + 1))
            << c.low << ".." << c.high;
        EXPECT_NEAR(range.maximum, c.expected.maximum, 1e-9 * std::fabs(c.high - c.low + 1))
            << c.low << ".." << c.high;
        EXPECT_EQ(range.divisions, c.expected.divisions) << c.low << ".." << c.high;
        EXPECT_LT(range.minimum, c.low);
        EXPECT_GT(range.maximum, c.high);
    }
}

}  // namespace
