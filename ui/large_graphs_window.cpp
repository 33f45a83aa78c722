#include "ui/large_graphs_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/large_graphs_controls.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_fit.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

LargeGraphsWindow::LargeGraphsWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      session_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      charts_(program.charts) {
    SetUpFixedWindow(this, WindowKey::LargeGraphs, "Large graphs", Twips(kLargeGraphsWindowSize).size());
    SetFont(this, "Arial", 9, false);

    chartSurface_.visible = true;
    chart_ = new ChartWidget(dialogs_, this);
    chart_->SetDataFiles([this] { return session_.DataFiles(); });
    chart_->setObjectName(Control(LargeGraphsControl::Chart).objectName);
    chart_->setGeometry(Twips(PlaceOf(LargeGraphsControl::Chart)));
    chart_->Render(chartSurface_);
    connect(chart_, &ChartWidget::clicked, this, &LargeGraphsWindow::NextChart);
    // On a low screen the chart gives height, so that the buttons stay in view.
    LetShrinkToFit(chart_, chart_->height() / 3);

    using enum LargeGraphsControl;
    const struct {
        QPushButton*& button;
        LargeGraphsControl role;
        const char* tooltip;
        void (LargeGraphsWindow::*click)();
    } buttons[] = {
        {mortalityButton_, Mortality, nullptr, &LargeGraphsWindow::ShowMortality},
        {probitButton_, Probit, nullptr, &LargeGraphsWindow::ShowProbit},
        {probitLimitsButton_, ProbitLimits, nullptr, &LargeGraphsWindow::ShowProbitLimits},
        {logDoseLimitsButton_, LogDoseLimits, nullptr, &LargeGraphsWindow::ShowLogDoseLimits},
        {probitFiveButton_, ProbitAtFive, nullptr, &LargeGraphsWindow::ShowProbitWithLineAtFive},
        {mainWindowButton_, LargeGraphsControl::BackToMainWindow, "Go back to the main form",
         &LargeGraphsWindow::BackToMainWindow},
        {printButton_, LargeGraphsControl::PrintWindow, "Print this form",
         &LargeGraphsWindow::PrintWindow},
        {quitButton_, LargeGraphsControl::Quit, "Quit", &LargeGraphsWindow::Quit},
    };
    for (const auto& b : buttons) {
        b.button = ButtonOf(this, b.role);
        SetFont(b.button, "Times New Roman", 12, true);
        if (b.tooltip) b.button->setToolTip(b.tooltip);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
}

void LargeGraphsWindow::ShowChart() {
    chart_->Render(chartSurface_);
}

void LargeGraphsWindow::DrawOpeningChart() {
    ShowLargeGraph(chartSurface_, session_.RunFit());
    ShowChart();
}

void LargeGraphsWindow::ShowMortality() {
    LargeGraphs::ShowMortalityPlot(chartSurface_, session_.RunFit());
    ShowChart();
}

void LargeGraphsWindow::ShowProbit() {
    LargeGraphs::ShowProbitPlot(chartSurface_, session_.RunFit());
    ShowChart();
}

void LargeGraphsWindow::ShowProbitLimits() {
    // Without fiducial limits the chart on display stays.
    if (LargeGraphs::ShowFLofProbit(chartSurface_, session_.RunFit())) ShowChart();
}

void LargeGraphsWindow::ShowLogDoseLimits() {
    if (LargeGraphs::ShowFLofLogDose(chartSurface_, session_.RunFit())) ShowChart();
}

void LargeGraphsWindow::ShowProbitWithLineAtFive() {
    LargeGraphs::ShowProbitwith5(chartSurface_, session_.RunFit());
    ShowChart();
}

void LargeGraphsWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void LargeGraphsWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, session_.DataFiles());
}

void LargeGraphsWindow::Quit() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void LargeGraphsWindow::NextChart() {
    LargeChartClick(chartSurface_, session_.RunFit(), charts_.chartClickCount);
    ShowChart();
}

void LargeGraphsWindow::closeEvent(QCloseEvent* event) {
    // The close box unloads the window: its chart settings go with it.
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
    navigator_.Forget(this);
}
