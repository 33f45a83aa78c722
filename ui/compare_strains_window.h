#pragma once

#include <QWidget>

#include "charts/strain_chart.h"
#include "presentation/compare_strains.h"

class ChartWidget;
class Dialogs;
class Navigator;
struct AnalysisState;
struct ProgramWindows;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The window "Compare strains": several bioassays side by side, with a table
// of their lines, lethal doses and ratios to a reference strain, the
// likelihood-ratio tests across all of them and a chart of their lines. What
// it shows comes from CompareStrainsLogic; the window keeps its datasets
// while the program runs, also when the user goes back to the main window.
class CompareStrainsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareStrainsWindow(ProgramWindows& program, QWidget* parent = nullptr);
    ~CompareStrainsWindow() override;

    const CompareStrainsLogic& Logic() const { return logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void AddFiles_Click();
    void AddMainData_Click();
    void Remove_Click();
    void RemoveAll_Click();
    void UndoRemove_Click();
    void MoveUp_Click();
    void MoveDown_Click();
    void Reference_Chosen(int index);
    void Levels_Done();
    void Fit_Chosen();
    void Rename_Click();
    void ChartView_Click();
    void Save_Click();
    void Print_Click();
    void MainForm_Click();
    void Chart_ImageSaved(const QString& path);

private:
    void BuildControls();
    void BuildActions();
    QLayout* BuildLayout();
    void SetTabOrder();
    // Shows everything anew from the logic with `select` selected (-1: none);
    // after a change of the datasets the table is scrolled back to its start.
    void ShowComparison(int select, bool datasetsChanged = false);
    void ShowTable(int select, bool datasetsChanged);
    void ShowChart();
    void ApplyButtons();
    void ShowStatus(const QString& text);
    // Says what a change of the datasets had to say, in a message box.
    void ShowMessage(const CompareMessage& message, const QString& title);
    int SelectedDataset() const;
    void MakeSelectedTheReference();
    void MoveSelected(int by);
    // The folder of a file the user chose, for the next file dialog.
    void UseFolderOf(const QString& path);

    const AnalysisState& mainState_;
    const MainWindowRun& mainRun_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    CompareStrainsLogic logic_;
    StrainChartView view_ = StrainChartView::Lines;
    // Set while the window itself fills its boxes: those are not the user's choices.
    bool filling_ = false;

    QPushButton* cmdAddFiles = nullptr;
    QPushButton* cmdAddMainData = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRemoveAll = nullptr;
    QPushButton* cmdUndoRemove = nullptr;
    QPushButton* cmdMoveUp = nullptr;
    QPushButton* cmdMoveDown = nullptr;
    QComboBox* cboReference = nullptr;
    QLineEdit* txtLevels = nullptr;
    QComboBox* cboModel = nullptr;
    QComboBox* cboFit = nullptr;
    QTableWidget* grdStrains = nullptr;
    QLabel* lblTableNote = nullptr;
    QPlainTextEdit* txtTests = nullptr;
    ChartWidget* chtStrains = nullptr;
    QPushButton* cmdChartView = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMainform = nullptr;
    QLabel* lblStatus = nullptr;
    // The window's commands by their keys: Ctrl+O, Ctrl+S, Ctrl+P and Ctrl+Z.
    QAction* actAddFiles = nullptr;
    QAction* actSave = nullptr;
    QAction* actPrint = nullptr;
    QAction* actUndoRemove = nullptr;
    // The table's own commands (its context menu and keys).
    QAction* actRemoveDataset = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
};
