// The main window's chart area: the chart buttons, the click on the chart,
// "L" to the large graphs window and "P" to print the window.
#include <QLabel>

#include "charts/chart_drawing.h"
#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/form1.h"
#include "ui/larggraf.h"
#include "ui/navigator.h"
#include "ui/window_printer.h"

void Form1::ShowChart() {
    Chart1->Render(chartSurface_);
    if (chartSurface_.visible) Chart1->raise();
}

void Form1::Command3_Click() {
    ShowMortality(chartSurface_, state_);
    ShowChart();
}

void Form1::Command5_Click() {
    ShowProbitPlot(chartSurface_, state_);
    ShowChart();
}

void Form1::cmdPMcurve_Click() {
    // Needs no data: it also works before any Run, and shows the chart area.
    ShowProbitMortality(chartSurface_, charts_.curve);
    chartSurface_.visible = true;
    ShowChart();
}

void Form1::Command6_Click() {
    // ShowLargeGraph: the large window opens on its own chart, drawn before it shows.
    auto* large = navigator_.Window<larggraf>(WindowKey::LargeGraphs);
    if (!large) return;
    large->DrawOpeningChart();
    navigator_.Go(this, WindowKey::LargeGraphs);
}

void Form1::Command7_Click() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
}

void Form1::Chart1_Click() {
    // Each click shows the next chart of the cycle and a new quotation below
    // the grid; the quotation box keeps its size and visibility. The cycle
    // draws the last Run's results, so it draws only while they are the
    // results on the window: after an edit a click changes the quotation alone.
    const bool resultsShown = buttons_.probitDose;
    const bool drawn = resultsShown && MainChartClick(chartSurface_, state_, charts_.chartClickCount);
    NewQuotationInLblQuote();
    if (drawn) ShowChart();
}
