#pragma once

#include <array>
#include <vector>

#include <QPalette>
#include <QWidget>

#include "charts/chart_drawing.h"
#include "charts/chart_surface.h"
#include "core/analysis_state.h"
#include "presentation/main_window_logic.h"
#include "presentation/timer_counters.h"
#include "ui/form1_controls.h"

class ChartWidget;
class Dialogs;
class Navigator;
class ProgramClock;
class RandomNumbers;
struct ProgramWindows;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// The main window: the data frame on the left (number of doses, the grid of
// dose rows, LD10/LD50/LD90), the chart frame on the right and the results and
// buttons below it. Handlers read the controls, call the library and show what
// it returns; the analysis state is the program's one shared record. Each
// control's object name, caption and accessible name come from its role's
// entry in kMainControls (ui/form1_controls.h).
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void txtN0_Change();
    void txtN0_Enter();
    void Grid_Change();
    // A hand edit of the number of doses or of a grid box (not the program's own writes).
    void Data_EditedByHand();
    void Grid_Enter();
    void Command12_Click();   // "Use these data"
    void Command2_Click();    // "Run"
    void Command10_Click();   // "File"
    void cmdSave_Click();     // "Save output"
    void Command4_Click();    // "Table"
    void cmdCompare_Click();  // "Compare"
    void Command1_Click();    // "Quit"
    void Command3_Click();    // "Mortality-dose"
    void Command5_Click();    // "Probit-dose"
    void cmdPMcurve_Click();  // "Probit-mort."
    void Command6_Click();    // "L": ShowLargeGraph
    void Command7_Click();    // "P"
    void Chart1_Click();
    void Command8_Click();   // "How"
    void Command9_Click();   // the quiz
    void Command11_Click();  // "References"
    void cmdCreateStudentData_Click();
    void Timer1_Timer();  // the clock and the blinking number of doses
    void Timer2_Timer();  // the blinking g warning

private:
    void BuildDataFrame();
    void BuildChartFrame();
    void BuildButtonFrame();
    void SetTabOrder();
    void BuildShortcuts();
    void Form_Load();

    void ApplyButtons();
    void ClearResultBoxes();
    // The chart area shows no chart, as before the first Run: whatever it
    // showed belongs to results that are gone.
    void HideChart();
    bool FileDataLoaded() const;
    // The prompt under the number of doses: what to type, or which data file's
    // rows are loaded while they are.
    void ShowDoseCountPrompt();
    void HideGrid();
    void ShowLethalDoseBoxes();
    void ShowInLabel24(const QString& text);
    void ShowRunStop(const QString& message);
    void ShowResults(const ResultTexts& results);
    void WriteFileRowsIntoGrid(const std::vector<GridRowTexts>& rows);
    // Puts the focus in the grid box a data error names, its text selected.
    void FocusGridBox(const GridBox& where);
    bool ReadChosenDataFile(const QString& path, FileWay way);
    std::vector<GridRowTexts> GridTexts() const;

    // Teaching aids and the way to the information windows (form1_teaching.cpp).
    void BuildTeachingControls();
    void Teaching_Load();
    // A click on the start-up picture or on a quotation.
    void PictureOrQuotationClicked(QObject* clicked);
    // The number of doses was confirmed: a quotation below the grid when its
    // last rows are not needed, and the number stops blinking.
    void QuotationForDoseCount(bool room);
    // A new quotation below the grid, with the font size that fits it, shown.
    void ShowQuotationBelowGrid();
    // A new quotation below the grid; its font size and visibility stay.
    void NewQuotationInLblQuote();

    // Draws the chart surface into the chart area.
    void ShowChart();

    AnalysisState& state_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    RandomNumbers& random_;
    ProgramClock& clock_;
    SharedCharts& charts_;
    MainWindowRun& mainRun_;
    // The chart area's settings accumulate for as long as the program runs.
    ChartSurface chartSurface_;
    MainButtons buttons_ = StartUpButtons();
    TimerCounters counters_;
    // The look of the g warning and of the LD90 box before they began to blink.
    bool gWarningBlinking_ = false;
    QPalette text2Resting_;
    QPalette text7Resting_;
    // Set while the program itself writes a data file's rows into the grid:
    // those writes are not edits of the data.
    bool writingGrid_ = false;
    // What the window says about the data file last read, for as long as its
    // rows are loaded: the large message and the prompt's short line.
    QString fileMessage_;
    QString filePrompt_;

    // Data frame.
    QGroupBox* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtN0 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* lblDose = nullptr;
    QLabel* lblN = nullptr;
    QLabel* lblDead = nullptr;
    std::array<QLineEdit*, kGridRowCount> txtDose{};
    std::array<QLineEdit*, kGridRowCount> txtSampsize{};
    std::array<QLineEdit*, kGridRowCount> txtDeadno{};
    QLabel* Label4 = nullptr;
    QLabel* lblQuote = nullptr;
    QLabel* lblLD10 = nullptr;
    QLabel* lblLD10sub = nullptr;
    QLineEdit* txtLD10 = nullptr;
    QLabel* lblLD50 = nullptr;
    QLabel* lblLD50sub = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* lblLD90 = nullptr;
    QLabel* lblLD90sub = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label24 = nullptr;

    // Chart frame.
    QGroupBox* fraGraph = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* ImageBehappy = nullptr;
    ChartWidget* Chart1 = nullptr;

    // Results and buttons below the chart frame.
    QGroupBox* fraButtons = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* cmdPMcurve = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdCompare = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLabel* Image2 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QLineEdit* txtOutputFile = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* cmdCreateStudentData = nullptr;
    QPushButton* cmdBootstrap = nullptr;
    QPushButton* cmdBT = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label6 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};
