#pragma once

#include <QWidget>

#include "charts/strain_chart.h"
#include "presentation/compare_strains.h"

class ChartWidget;
class Dialogs;
class Navigator;
struct AnalysisState;
struct ProgramWindows;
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

private slots:
    void AddFiles_Click();
    void AddMainData_Click();
    void Remove_Click();
    void Reference_Chosen(int index);
    void Levels_Done();
    void Fit_Chosen();
    void Table_LabelEdited(int row, int column);
    void ChartView_Click();
    void Save_Click();
    void Print_Click();
    void MainForm_Click();

private:
    void BuildControls();
    void SetTabOrder();
    // Shows everything anew from the logic; the selected dataset stays selected.
    void ShowComparison(int select = -1);
    void ShowTable(int select);
    void ShowChart();
    void ApplyButtons();
    int SelectedDataset() const;
    void MakeSelectedTheReference();

    const AnalysisState& mainState_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    CompareStrainsLogic logic_;
    StrainChartView view_ = StrainChartView::Lines;
    // Set while the window itself fills its boxes: those are not the user's choices.
    bool filling_ = false;

    QPushButton* cmdAddFiles = nullptr;
    QPushButton* cmdAddMainData = nullptr;
    QPushButton* cmdRemove = nullptr;
    QComboBox* cboReference = nullptr;
    QLineEdit* txtLevels = nullptr;
    QComboBox* cboModel = nullptr;
    QComboBox* cboFit = nullptr;
    QTableWidget* grdStrains = nullptr;
    QPlainTextEdit* txtTests = nullptr;
    ChartWidget* chtStrains = nullptr;
    QPushButton* cmdChartView = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMainform = nullptr;
};
