#include "charts/chart_surface.h"

#include <algorithm>
#include <stdexcept>

namespace {

int SeriesSlot(int xColumn) {
    const auto* found = std::find(std::begin(kSeriesColumns), std::end(kSeriesColumns), xColumn);
    if (found == std::end(kSeriesColumns)) throw std::out_of_range("no series at this column");
    return static_cast<int>(found - std::begin(kSeriesColumns));
}

}  // namespace

void ChartAxis::SetMinimum(double value) {
    minimum = value;
    automaticRange = false;
}

void ChartAxis::SetMaximum(double value) {
    maximum = value;
    automaticRange = false;
}

ChartSurface::ChartSurface() {
    // The chart's own colours for each series, until a chart writes them: the
    // fitted line black, the fiducial band green, the observed points blue.
    const ChartColour own[] = {{0, 0, 0}, {0, 128, 0}, {0, 128, 0}, {0, 0, 255}};
    for (std::size_t slot = 0; slot < series_.size(); ++slot) {
        series_[slot].lineColour = own[slot];
        series_[slot].markerFill = own[slot];
    }
}

void ChartSurface::SetColumnCount(int columns) {
    columnCount_ = std::clamp(columns, 0, kMaxChartColumns);
}

void ChartSurface::SetRowCount(int rows) {
    rowCount_ = std::max(rows, 0);
    cells_.resize(static_cast<std::size_t>(rowCount_), std::array<double, kMaxChartColumns>{});
}

void ChartSurface::SetCell(int row, int column, double value) {
    if (row < 1 || row > rowCount_ || column < 1 || column > columnCount_)
        throw std::out_of_range("cell outside the chart's grid");
    cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = value;
}

double ChartSurface::Cell(int row, int column) const {
    if (row < 1 || row > rowCount_ || column < 1 || column > columnCount_)
        throw std::out_of_range("cell outside the chart's grid");
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

ChartSeries& ChartSurface::Series(int xColumn) {
    return series_[static_cast<std::size_t>(SeriesSlot(xColumn))];
}

const ChartSeries& ChartSurface::Series(int xColumn) const {
    return series_[static_cast<std::size_t>(SeriesSlot(xColumn))];
}

bool ChartSurface::HasSeries(int xColumn) const {
    SeriesSlot(xColumn);
    return xColumn + 1 <= columnCount_;
}

ChartAxis& ChartSurface::Axis(int index) {
    return axes_.at(static_cast<std::size_t>(index));
}

const ChartAxis& ChartSurface::Axis(int index) const {
    return axes_.at(static_cast<std::size_t>(index));
}
