#pragma once

#include <array>
#include <vector>

#include <QPalette>
#include <QWidget>

#include "charts/chart_drawing.h"
#include "charts/chart_surface.h"
#include "presentation/main_window_logic.h"
#include "presentation/timer_counters.h"
#include "ui/main_window_controls.h"

class QAction;
class BoxTableModel;
class BoxTableView;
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
// it returns; the window is the presenter of the main window's session (its
// data, its last Run, its output's name), which the other windows see. Each
// control's object name, caption and accessible name come from its role's
// entry in kMainControls (ui/main_window_controls.h).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void DoseCountChanged();
    void ConfirmDoseCount();
    // An edit of a grid box: every result shown belongs to other data.
    void GridChanged();
    // A hand edit of the number of doses or of a grid box (not the program's own writes).
    void DataEditedByHand();
    void ConfirmGrid();
    void UseTheseData();              // "Use these data"
    void Run();                       // "Run"
    void ReadDataFile();              // "File"
    void SaveOutput();                // "Save output"
    void ShowTableOfResults();        // "Table"
    void CompareStrains();            // "Compare"
    void Quit();                      // "Quit"
    void ShowMortalityDoseChart();    // "Mortality-dose"
    void ShowProbitDoseChart();       // "Probit-dose"
    void ShowProbitMortalityChart();  // "Probit-mort."
    void OpenLargeGraphs();           // "L": ShowLargeGraph
    void PrintWindow();               // "P"
    void NextChart();
    void ShowHowTo();       // "How"
    void ShowQuiz();        // the quiz
    void ShowReferences();  // "References"
    void CreateStudentData();
    void TickClock();      // the clock and the blinking number of doses
    void BlinkGWarning();  // the blinking g warning

private:
    void BuildDataFrame();
    void BuildGrid();
    // LD10, LD50 and LD90 below the grid.
    void BuildLethalDoses();
    void BuildChartFrame();
    void BuildButtonFrame();
    void SetTabOrder();
    void BuildActions();
    void ShowStartUpState();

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
    void ShowMessage(const QString& text);
    void ShowRunStop(const QString& message);
    void ShowResults(const ResultTexts& results);
    void WriteFileRowsIntoGrid(const std::vector<GridRowTexts>& rows);
    // Puts the focus in the grid box a data error names, its text selected.
    void FocusGridBox(const GridBox& where);
    bool ReadChosenDataFile(const QString& path, FileWay way);
    std::vector<GridRowTexts> GridTexts() const;

    // Teaching aids and the way to the information windows (main_window_teaching.cpp).
    void BuildTeachingControls();
    void StartTeachingAids();
    // A click on the start-up picture or on a quotation.
    void PictureOrQuotationClicked(QObject* clicked);
    // The number of doses was confirmed: a quotation below the grid when its
    // last rows are not needed, and the number stops blinking.
    void QuotationForDoseCount(bool room);
    // A new quotation below the grid, with the font size that fits it, shown.
    void ShowQuotationBelowGrid();
    // A new quotation below the grid; its font size and visibility stay.
    void NewQuotationBelowGrid();

    // Draws the chart surface into the chart area.
    void ShowChart();

    MainWindowSession& session_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    RandomNumbers& random_;
    ProgramClock& clock_;
    SharedCharts& charts_;
    // The chart area's settings accumulate for as long as the program runs.
    ChartSurface chartSurface_;
    MainButtons buttons_ = StartUpButtons();
    TimerCounters counters_;
    // The look of the g warning and of the LD90 box before they began to blink.
    bool gWarningBlinking_ = false;
    QPalette gWarningResting_;
    QPalette ld90Resting_;
    // What the window says about the data file last read, for as long as its
    // rows are loaded: the large message and the prompt's short line.
    QString fileMessage_;
    QString filePrompt_;

    // Data frame.
    QGroupBox* dataFrame_ = nullptr;
    QLabel* doseCountLabel_ = nullptr;
    QLineEdit* doseCountBox_ = nullptr;
    QLabel* doseCountPrompt_ = nullptr;
    QLabel* doseHeading_ = nullptr;
    QLabel* sampleSizeHeading_ = nullptr;
    QLabel* deadCountHeading_ = nullptr;
    BoxTableModel* gridModel_ = nullptr;
    BoxTableView* grid_ = nullptr;
    QLabel* controlRowLabel_ = nullptr;
    QLabel* gridQuotation_ = nullptr;
    QLabel* ld10Label_ = nullptr;
    QLabel* ld10Level_ = nullptr;
    QLineEdit* ld10Box_ = nullptr;
    QLabel* ld50Label_ = nullptr;
    QLabel* ld50Level_ = nullptr;
    QLineEdit* ld50Box_ = nullptr;
    QLabel* ld90Label_ = nullptr;
    QLabel* ld90Level_ = nullptr;
    QLineEdit* ld90Box_ = nullptr;
    QPushButton* fileButton_ = nullptr;
    QPushButton* useTheseDataButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QLabel* messages_ = nullptr;

    // Chart frame.
    QGroupBox* chartFrame_ = nullptr;
    QLabel* greeting_ = nullptr;
    QLabel* instructions_ = nullptr;
    QLabel* startUpPicture_ = nullptr;
    ChartWidget* chart_ = nullptr;

    // Results and buttons below the chart frame.
    QGroupBox* buttonFrame_ = nullptr;
    QPushButton* mortalityDoseButton_ = nullptr;
    QPushButton* probitDoseButton_ = nullptr;
    QPushButton* probitMortalityButton_ = nullptr;
    QPushButton* largeGraphButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* tableButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    QPushButton* diagnosticButton_ = nullptr;
    QLineEdit* interceptBox_ = nullptr;
    QLineEdit* slopeBox_ = nullptr;
    QLineEdit* degreesOfFreedomBox_ = nullptr;
    QLabel* chiSquareLabel_ = nullptr;
    QLineEdit* chiSquareBox_ = nullptr;
    QLineEdit* heterogeneityBox_ = nullptr;
    QLineEdit* gWarningBox_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLineEdit* outputFileBox_ = nullptr;
    QPushButton* howToButton_ = nullptr;
    QPushButton* referencesButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QPushButton* quizButton_ = nullptr;
    QPushButton* studentDataButton_ = nullptr;
    QPushButton* bootstrapRegressionButton_ = nullptr;
    QPushButton* bootstrapProbitButton_ = nullptr;
    QListWidget* sampleRoster_ = nullptr;
    QLabel* dateAndTime_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    // The commands with the desktop's keys, pressed by their buttons too.
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QTimer* warningTimer_ = nullptr;
};
