#pragma once

#include <QWidget>

#include "charts/chart_drawing.h"
#include "charts/chart_surface.h"
#include "presentation/main_window_session.h"

class ChartWidget;
class Dialogs;
class Navigator;
class QPushButton;
struct ProgramWindows;

// "Large graphs": the charts of the analysis at a larger size, with their own
// click cycle and buttons. Its chart settings accumulate while the window
// stays loaded (hidden by "M" or "Q"); the close box unloads it and the next
// "L" starts from a fresh chart.
class LargeGraphsWindow : public QWidget {
    Q_OBJECT
public:
    explicit LargeGraphsWindow(ProgramWindows& program, QWidget* parent = nullptr);

    // The opening chart, as the main window's "L" draws it.
    void DrawOpeningChart();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ShowMortality();             // "Mortality"
    void ShowProbit();                // "Probit"
    void ShowProbitLimits();          // "Fiducial limits of probit for each log(LDx)"
    void ShowLogDoseLimits();         // "Fiducial limits of log(LDx)"
    void ShowProbitWithLineAtFive();  // "Probit plot with line probit = 5"
    void BackToMainWindow();          // "M"
    void PrintWindow();               // "P"
    void Quit();                      // "Q"
    void NextChart();

private:
    void ShowChart();

    const MainWindowSession& session_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    SharedCharts& charts_;
    ChartSurface chartSurface_;

    ChartWidget* chart_ = nullptr;
    QPushButton* mortalityButton_ = nullptr;
    QPushButton* probitButton_ = nullptr;
    QPushButton* probitLimitsButton_ = nullptr;
    QPushButton* logDoseLimitsButton_ = nullptr;
    QPushButton* probitFiveButton_ = nullptr;
    QPushButton* mainWindowButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
};
