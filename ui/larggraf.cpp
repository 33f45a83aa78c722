#include "ui/larggraf.h"

#include <QCloseEvent>
#include <QPushButton>

#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_fit.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

larggraf::larggraf(ProgramWindows& program, QWidget* parent)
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
    Chart1 = new ChartWidget(dialogs_, this);
    Chart1->SetDataFiles([this] { return DataFileOf(state_); });
    Chart1->setObjectName("Chart1");
    Chart1->setGeometry(Twips(195, 195, 15945, 9510));
    Chart1->Render(chartSurface_);
    connect(Chart1, &ChartWidget::clicked, this, &larggraf::Chart1_Click);
    // On a low screen the chart gives height, so that the buttons stay in view.
    LetShrinkToFit(Chart1, Chart1->height() / 3);

    struct Button {
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* accessibleName;
        const char* tooltip;
        int left;
        int width;
        void (larggraf::*click)();
    };
    const Button buttons[] = {
        {Command1, "Command1", "Mortality", "Mortality chart", nullptr, 120, 1455,
         &larggraf::Command1_Click},
        {Command2, "Command2", "Probit", "Probit chart", nullptr, 1680, 1095, &larggraf::Command2_Click},
        {cmdFL, "cmdFL", "Fiducial limits of probit for each log(LDx)",
         "Fiducial limits of probit for each log(LDx)", nullptr, 2880, 4575, &larggraf::cmdFL_Click},
        {cmdFLofLogDose, "cmdFLofLogDose", "Fiducial limits of log(LDx)", "Fiducial limits of log(LDx)",
         nullptr, 7560, 3255, &larggraf::cmdFLofLogDose_Click},
        {Command3, "Command3", "Probit plot with line probit = 5", "Probit plot with line probit = 5",
         nullptr, 10920, 3495, &larggraf::Command3_Click},
        {Command4, "Command4", "M", "Back to the main window", "Go back to the main form", 14520, 495,
         &larggraf::Command4_Click},
        {Command6, "Command6", "P", "Print this window", "Print this form", 15120, 495,
         &larggraf::Command6_Click},
        {Command5, "Command5", "Q", "Quit", "Quit", 15720, 495, &larggraf::Command5_Click},
    };
    for (const Button& b : buttons) {
        b.button =
            MakeButton(this, b.name, b.caption, b.accessibleName, Twips(b.left, 9840, b.width, 495));
        SetFont(b.button, "Times New Roman", 12, true);
        if (b.tooltip) b.button->setToolTip(b.tooltip);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
}

void larggraf::ShowChart() {
    Chart1->Render(chartSurface_);
}

void larggraf::DrawOpeningChart() {
    ShowLargeGraph(chartSurface_, state_);
    ShowChart();
}

void larggraf::Command1_Click() {
    LargeGraphs::ShowMortalityPlot(chartSurface_, state_);
    ShowChart();
}

void larggraf::Command2_Click() {
    LargeGraphs::ShowProbitPlot(chartSurface_, state_);
    ShowChart();
}

void larggraf::cmdFL_Click() {
    // Without fiducial limits the chart on display stays.
    if (LargeGraphs::ShowFLofProbit(chartSurface_, state_)) ShowChart();
}

void larggraf::cmdFLofLogDose_Click() {
    // A false result skips the rendering, so the chart on display stays, as in cmdFL_Click.
    if (LargeGraphs::ShowFLofLogDose(chartSurface_, state_)) ShowChart();
}

void larggraf::Command3_Click() {
    LargeGraphs::ShowProbitwith5(chartSurface_, state_);
    ShowChart();
}

void larggraf::Command4_Click() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void larggraf::Command6_Click() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
}

void larggraf::Command5_Click() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void larggraf::Chart1_Click() {
    LargeChartClick(chartSurface_, state_, charts_.chartClickCount);
    ShowChart();
}

void larggraf::closeEvent(QCloseEvent* event) {
    // The close box unloads the window: its chart settings go with it.
    event->accept();
    // Command4_Click also goes to the main window but does not call Forget, so the chart settings
    // survive that way out. Forget comes last, after the final use of the window's members.
    navigator_.Go(this, WindowKey::MainWindow);
    navigator_.Forget(this);
}
