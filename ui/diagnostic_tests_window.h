#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "core/dataset.h"
#include "presentation/diagnostic_tests.h"

class ChartWidget;
class Dialogs;
class Navigator;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The window "Diagnostic tests": single-dose susceptibility tests typed into
// a grid or read from a table (CSV, XLSX or ODS), judged by a scheme the user chooses and
// sees, with a results table, the standard figure, and the discriminating
// dose of a susceptible strain's line. What it shows comes from
// DiagnosticTestsLogic; the window keeps its tests while the program runs.
class DiagnosticTestsWindow : public QWidget {
    Q_OBJECT
public:
    // `mainRunDataset` gives the dataset of the main window's last Run while
    // the main window still shows its results, and nothing otherwise.
    DiagnosticTestsWindow(Dialogs& dialogs, Navigator& navigator,
                          std::function<std::optional<Dataset>()> mainRunDataset,
                          QWidget* parent = nullptr);
    ~DiagnosticTestsWindow() override;

    const DiagnosticTestsLogic& Logic() const { return logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void AddFile();
    void AddRow();
    void RemoveRow();
    void ClearTests();
    void ChooseScheme(int index);
    void CellEdited(int row, int column);
    void DoseFromReferenceFile();
    void DoseFromMainRun();
    // The dose worked again from its reference when a box it is worked by changes.
    void DoseAgain();
    void Save();
    void Print();
    void BackToMainWindow();

private:
    void BuildControls();
    // The tests' buttons, the scheme, the grid and the results table.
    void BuildTestControls();
    // What the discriminating dose is found from and by, and where it is shown.
    void BuildDoseControls();
    QLayout* BuildLayout();
    // The window's commands by their keys, and each control to its handler.
    void ConnectControls();
    void SetTabOrder();
    // The grid anew from the logic (after a file, a row added or removed).
    void ShowGrid();
    // The results, the figure and the scheme anew.
    void ShowResults();
    void ShowStatus(const QString& text);
    void ShowMessage(const DiagnosticMessage& message, const QString& title);
    void ShowDose(const DiscriminatingDoseTexts& dose);
    // The dose of a dataset of a table: its columns, then the dataset chosen.
    void DoseFromTable(const QString& path);
    // The level's caption and name in the words of the measure chosen.
    void ChooseMeasure();
    FitChoice DoseChoice() const;
    DoseMeasure Measure() const;
    int SelectedGridRow() const;

    Dialogs& dialogs_;
    Navigator& navigator_;
    std::function<std::optional<Dataset>()> mainRunDataset_;
    DiagnosticTestsLogic logic_;
    bool filling_ = false;

    QPushButton* addFileButton_ = nullptr;
    QPushButton* addRowButton_ = nullptr;
    QPushButton* removeRowButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QComboBox* schemeBox_ = nullptr;
    QTableView* grid_ = nullptr;
    QStandardItemModel* gridModel_ = nullptr;
    QTableView* results_ = nullptr;
    QStandardItemModel* resultsModel_ = nullptr;
    ChartWidget* figure_ = nullptr;
    QPlainTextEdit* schemeText_ = nullptr;
    QPushButton* referenceFileButton_ = nullptr;
    QPushButton* mainRunButton_ = nullptr;
    QLineEdit* levelBox_ = nullptr;
    QLineEdit* timesBox_ = nullptr;
    QComboBox* modelBox_ = nullptr;
    QComboBox* fitBox_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    QComboBox* heterogeneityBox_ = nullptr;
    QComboBox* limitsBox_ = nullptr;
    QComboBox* measureBox_ = nullptr;
    QPlainTextEdit* dose_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* mainFormButton_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* addFileAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* printAction_ = nullptr;
};
