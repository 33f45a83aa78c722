// The main window's chart area: the chart buttons, the click on the chart,
// "L" to the large graphs window and "P" to print the window.
#include <QLabel>

#include "charts/chart_drawing.h"
#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/large_graphs_window.h"
#include "ui/main_window.h"
#include "ui/navigator.h"
#include "ui/window_printer.h"

void MainWindow::ShowChart() {
    chart_->Render(chartSurface_);
    if (chartSurface_.visible) chart_->raise();
}

void MainWindow::ShowMortalityDoseChart() {
    ShowMortality(chartSurface_, session_.RunFit());
    ShowChart();
}

void MainWindow::ShowProbitDoseChart() {
    ShowProbitPlot(chartSurface_, session_.RunFit());
    ShowChart();
}

void MainWindow::ShowProbitMortalityChart() {
    // Needs no data: it also works before any Run, and shows the chart area.
    ShowProbitMortality(chartSurface_, charts_.curve);
    chartSurface_.visible = true;
    ShowChart();
}

void MainWindow::OpenLargeGraphs() {
    // ShowLargeGraph: the large window opens on its own chart, drawn before it shows.
    auto* large = navigator_.Window<LargeGraphsWindow>(WindowKey::LargeGraphs);
    if (!large) return;
    large->DrawOpeningChart();
    navigator_.Go(this, WindowKey::LargeGraphs);
}

void MainWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, session_.DataFiles());
}

void MainWindow::NextChart() {
    // Each click shows the next chart of the cycle and a new quotation below
    // the grid; the quotation box keeps its size and visibility. The cycle
    // draws the last Run's results, so it draws only while they are the
    // results on the window: after an edit a click changes the quotation alone.
    const bool resultsShown = buttons_.probitDose;
    const bool drawn =
        resultsShown && MainChartClick(chartSurface_, session_.RunFit(), charts_.chartClickCount);
    NewQuotationBelowGrid();
    if (drawn) ShowChart();
}
