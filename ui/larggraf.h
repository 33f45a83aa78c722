#pragma once

#include <QWidget>

#include "charts/chart_drawing.h"
#include "charts/chart_surface.h"
#include "core/analysis_state.h"

class ChartWidget;
class Dialogs;
class Navigator;
class QPushButton;
struct ProgramWindows;

// "Large graphs": the charts of the analysis at a larger size, with their own
// click cycle and buttons. Its chart settings accumulate while the window
// stays loaded (hidden by "M" or "Q"); the close box unloads it and the next
// "L" starts from a fresh chart.
class larggraf : public QWidget {
    Q_OBJECT
public:
    explicit larggraf(ProgramWindows& program, QWidget* parent = nullptr);

    // The opening chart, as the main window's "L" draws it.
    void DrawOpeningChart();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command1_Click();        // "Mortality"
    void Command2_Click();        // "Probit"
    void cmdFL_Click();           // "Fiducial limits of probit for each log(LDx)"
    void cmdFLofLogDose_Click();  // "Fiducial limits of log(LDx)"
    void Command3_Click();        // "Probit plot with line probit = 5"
    void Command4_Click();        // "M"
    void Command6_Click();        // "P"
    void Command5_Click();        // "Q"
    void Chart1_Click();

private:
    void ShowChart();

    const AnalysisState& state_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    SharedCharts& charts_;
    ChartSurface chartSurface_;

    ChartWidget* Chart1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdFL = nullptr;
    QPushButton* cmdFLofLogDose = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;
};
