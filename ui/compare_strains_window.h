#pragma once

#include <QWidget>

#include "charts/strain_chart.h"
#include "presentation/compare_strains.h"

class ChartWidget;
class Dialogs;
class Navigator;
class MainWindowSession;
struct ProgramWindows;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
struct TableImport;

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
    void AddFiles();
    void AddTable();
    void AddMainData();
    void RemoveSelected();
    void RemoveAll();
    void UndoRemove();
    void MoveUp();
    void MoveDown();
    void ChooseReference(int index);
    void UseTypedLevels();
    void ChooseFit();
    void ChooseConventions();
    void ChooseMeasure();
    void ChooseSynergist();
    void SwitchTestsView();
    void RenameSelected();
    void SwitchChartView();
    void Save();
    void SaveWorkbook();
    void SaveDataFile();
    void Print();
    void BackToMainWindow();
    void ChartImageSaved(const QString& path);

private:
    void BuildControls();
    // The reference, the LD levels, the model, the fit and the conventions.
    void BuildChoices();
    // The table of the strains and its note on unreliable limits.
    void BuildTable();
    void BuildTestsAndChart();
    void BuildActions();
    QLayout* BuildLayout();
    // The rows and panes of the layout, from the top down.
    QLayout* DatasetButtonsRow();
    QLayout* ChoicesRow();
    QLayout* ConventionsRow();
    QWidget* TableAndChart();
    QWidget* TableAndTests();
    QLayout* WindowButtonsRow();
    void SetTabOrder();
    // Shows everything anew from the logic with `select` selected (-1: none);
    // after a change of the datasets the table is scrolled back to its start.
    void ShowComparison(int select, bool datasetsChanged = false);
    void ShowTable(int select, bool datasetsChanged);
    void ShowChart();
    // The box "Synergist" of the selected dataset, and the text area under
    // the table: the tests, or the limits of the selected dataset compared.
    void ShowSynergist();
    void ShowTestsArea();
    void ShowSelection();
    void ApplyButtons();
    void ShowStatus(const QString& text);
    // Says what a change of the datasets had to say, in a message box.
    void ShowMessage(const CompareMessage& message, const QString& title);
    int SelectedDataset() const;
    void MakeSelectedTheReference();
    void MoveSelected(int by);
    // The folder of a file the user chose, for the next file dialog.
    void UseFolderOf(const QString& path);
    // The datasets of a table read: all that fit, or those chosen from a
    // list when there are more.
    void TakeTableDatasets(TableImport import, const QString& path);

    const MainWindowSession& mainSession_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    CompareStrainsLogic logic_;
    StrainChartView view_ = StrainChartView::Lines;
    bool showingLimits_ = false;
    // Set while the window itself fills its boxes: those are not the user's choices.
    bool filling_ = false;

    QPushButton* addFilesButton_ = nullptr;
    QPushButton* addTableButton_ = nullptr;
    QPushButton* addMainDataButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* removeAllButton_ = nullptr;
    QPushButton* undoRemoveButton_ = nullptr;
    QPushButton* moveUpButton_ = nullptr;
    QPushButton* moveDownButton_ = nullptr;
    QComboBox* referenceBox_ = nullptr;
    QLineEdit* levelsBox_ = nullptr;
    QComboBox* modelBox_ = nullptr;
    QComboBox* fitBox_ = nullptr;
    QLabel* levelsLabel_ = nullptr;
    QComboBox* heterogeneityBox_ = nullptr;
    QComboBox* limitsBox_ = nullptr;
    QComboBox* measureBox_ = nullptr;
    QComboBox* synergistBox_ = nullptr;
    QPushButton* testsViewButton_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* tableNote_ = nullptr;
    QPlainTextEdit* tests_ = nullptr;
    ChartWidget* chart_ = nullptr;
    QPushButton* chartViewButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* saveWorkbookButton_ = nullptr;
    QPushButton* saveDataFileButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* mainFormButton_ = nullptr;
    QLabel* status_ = nullptr;
    // The window's commands by their keys: Ctrl+O, Ctrl+S, Ctrl+P and Ctrl+Z.
    QAction* addFilesAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* undoRemoveAction_ = nullptr;
    // The table's own commands (its context menu and keys).
    QAction* removeDatasetAction_ = nullptr;
    QAction* moveUpAction_ = nullptr;
    QAction* moveDownAction_ = nullptr;
};
