#pragma once

#include <array>
#include <string>
#include <vector>

// The state of one chart area: its data grid and every display setting of
// the chart. The drawing procedures write a fixed list of settings and the
// data; a setting that a procedure does not write keeps the value it had,
// whichever chart left it. So a chart can look different depending on what
// was drawn before it on the same surface, and that is intended.
//
// Lengths (marker sizes, pen widths) are in the chart's length unit, the
// twip: 160 is the usual marker, 5 a hairline outline, 40 a thick line.

enum class PenStyle { None, Solid, Dashed, DashDot };

enum class MarkerStyle { FilledSquare, FilledCircle };

// A colour written component by component, each 0..255.
struct ChartColour {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ChartColour&) const = default;
};

// Bits of a series' statistic-line flags.
inline constexpr int kStatisticRegression = 1;

// One series: the points of the grid's columns c (x) and c + 1 (y), row r
// being the r-th point.
struct ChartSeries {
    bool automaticMarkers = true;  // the chart chooses the marker; markers hidden
    bool showLine = true;          // consecutive points joined by the series line
    PenStyle lineStyle = PenStyle::Solid;
    double lineWidth = 15;
    ChartColour lineColour;  // never written by a chart: the series' own colour

    bool markerVisible = false;
    MarkerStyle markerStyle = MarkerStyle::FilledSquare;
    double markerSize = 100;
    PenStyle markerOutlineStyle = PenStyle::Solid;
    double markerOutlineWidth = 5;
    ChartColour markerOutlineColour;
    ChartColour markerFill;

    // The chart's own unweighted least-squares line through the series'
    // points, drawn when the flags hold kStatisticRegression and the style is
    // not None.
    int statisticFlags = 0;
    PenStyle regressionStyle = PenStyle::None;
    double statisticLineWidth = 15;
    ChartColour statisticLineColour;

    bool operator==(const ChartSeries&) const = default;
};

struct ChartAxis {
    bool linearScale = true;
    bool automaticRange = true;
    double minimum = 0;  // used when the range is fixed
    double maximum = 0;
    int majorDivisions = 0;    // 0: the chart chooses
    bool nonNegative = false;  // its values are never negative: an automatic range stops at 0
    bool ticksOutside = false;
    PenStyle gridStyle = PenStyle::None;
    bool gridAutomaticColour = true;
    ChartColour gridColour{192, 192, 192};
    std::string titleText;
    bool titleVisible = false;
    std::string titleFont = "Arial";
    double titleFontSize = 10;

    // A fixed end of the range; writing one ends the automatic range.
    void SetMinimum(double value);
    void SetMaximum(double value);

    bool operator==(const ChartAxis&) const = default;
};

// Series are addressed by their x column: 1, 3, 5 or 7.
inline constexpr int kSeriesColumns[] = {1, 3, 5, 7};
inline constexpr int kMaxChartColumns = 8;

class ChartSurface {
public:
    ChartSurface();

    bool visible = false;  // whether the chart area is shown

    bool legendShown = true;
    bool independentAxes = false;
    std::string titleText;
    std::string titleFont = "Arial";
    double titleFontSize = 10;

    // The grid keeps the cells that stay within the new size; new cells are 0.
    void SetColumnCount(int columns);
    void SetRowCount(int rows);
    int ColumnCount() const { return columnCount_; }
    int RowCount() const { return rowCount_; }

    // Cells are addressed from 1, as rows 1..RowCount(), columns 1..ColumnCount().
    void SetCell(int row, int column, double value);
    double Cell(int row, int column) const;

    // Series by x column (1, 3, 5, 7); its settings stay whether or not the
    // grid has the series' columns now.
    ChartSeries& Series(int xColumn);
    const ChartSeries& Series(int xColumn) const;
    // The grid holds the series' x and y columns.
    bool HasSeries(int xColumn) const;

    ChartAxis& Axis(int index);  // 0: x, 1: y
    const ChartAxis& Axis(int index) const;

    bool operator==(const ChartSurface&) const = default;

private:
    int columnCount_ = 0;
    int rowCount_ = 0;
    std::vector<std::array<double, kMaxChartColumns>> cells_;
    std::array<ChartSeries, 4> series_;
    std::array<ChartAxis, 2> axes_;
};
