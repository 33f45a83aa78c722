#include "ui/large_graphs_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_fit.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

LargeGraphsWindow::LargeGraphsWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      state_(program.state),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      charts_(program.charts) {
    setObjectName(ObjectNameOf(WindowKey::LargeGraphs));
    setWindowTitle("Large graphs");
    setAccessibleName("Large graphs");
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, 16305, 10440).size());
    SetFont(this, "Arial", 9, false);

    chartSurface_.visible = true;
    chart_ = new ChartWidget(dialogs_, this);
    chart_->SetDataFiles([this] { return DataFileOf(state_); });
    chart_->setObjectName("Chart1");
    chart_->setGeometry(Twips(195, 195, 15945, 9510));
    chart_->Render(chartSurface_);
    connect(chart_, &ChartWidget::clicked, this, &LargeGraphsWindow::NextChart);
    // On a low screen the chart gives height, so that the buttons stay in view.
    LetShrinkToFit(chart_, chart_->height() / 3);

    struct Button {
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* accessibleName;
        const char* tooltip;
        int left;
        int width;
        void (LargeGraphsWindow::*click)();
    };
    const Button buttons[] = {
        {mortalityButton_, "Command1", "Mortality", "Mortality chart", nullptr, 120, 1455,
         &LargeGraphsWindow::ShowMortality},
        {probitButton_, "Command2", "Probit", "Probit chart", nullptr, 1680, 1095,
         &LargeGraphsWindow::ShowProbit},
        {probitLimitsButton_, "cmdFL", "Fiducial limits of probit for each log(LDx)",
         "Fiducial limits of probit for each log(LDx)", nullptr, 2880, 4575,
         &LargeGraphsWindow::ShowProbitLimits},
        {logDoseLimitsButton_, "cmdFLofLogDose", "Fiducial limits of log(LDx)",
         "Fiducial limits of log(LDx)", nullptr, 7560, 3255, &LargeGraphsWindow::ShowLogDoseLimits},
        {probitFiveButton_, "Command3", "Probit plot with line probit = 5",
         "Probit plot with line probit = 5", nullptr, 10920, 3495,
         &LargeGraphsWindow::ShowProbitWithLineAtFive},
        {mainWindowButton_, "Command4", "M", "Back to the main window", "Go back to the main form",
         14520, 495, &LargeGraphsWindow::BackToMainWindow},
        {printButton_, "Command6", "P", "Print this window", "Print this form", 15120, 495,
         &LargeGraphsWindow::PrintWindow},
        {quitButton_, "Command5", "Q", "Quit", "Quit", 15720, 495, &LargeGraphsWindow::Quit},
    };
    for (const Button& b : buttons) {
        b.button =
            MakeButton(this, b.name, b.caption, b.accessibleName, Twips(b.left, 9840, b.width, 495));
        SetFont(b.button, "Times New Roman", 12, true);
        if (b.tooltip) b.button->setToolTip(b.tooltip);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
}

void LargeGraphsWindow::ShowChart() {
    chart_->Render(chartSurface_);
}

void LargeGraphsWindow::DrawOpeningChart() {
    ShowLargeGraph(chartSurface_, state_);
    ShowChart();
}

void LargeGraphsWindow::ShowMortality() {
    LargeGraphs::ShowMortalityPlot(chartSurface_, state_);
    ShowChart();
}

void LargeGraphsWindow::ShowProbit() {
    LargeGraphs::ShowProbitPlot(chartSurface_, state_);
    ShowChart();
}

void LargeGraphsWindow::ShowProbitLimits() {
    // Without fiducial limits the chart on display stays.
    if (LargeGraphs::ShowFLofProbit(chartSurface_, state_)) ShowChart();
}

void LargeGraphsWindow::ShowLogDoseLimits() {
    if (LargeGraphs::ShowFLofLogDose(chartSurface_, state_)) ShowChart();
}

void LargeGraphsWindow::ShowProbitWithLineAtFive() {
    LargeGraphs::ShowProbitwith5(chartSurface_, state_);
    ShowChart();
}

void LargeGraphsWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void LargeGraphsWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
}

void LargeGraphsWindow::Quit() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void LargeGraphsWindow::NextChart() {
    LargeChartClick(chartSurface_, state_, charts_.chartClickCount);
    ShowChart();
}

void LargeGraphsWindow::closeEvent(QCloseEvent* event) {
    // The close box unloads the window: its chart settings go with it.
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
    navigator_.Forget(this);
}
