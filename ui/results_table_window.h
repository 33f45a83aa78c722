#pragma once

#include <array>

#include <QWidget>

#include "presentation/main_window_logic.h"
#include "presentation/results_table.h"

class BoxTableModel;
class BoxTableView;
class Dialogs;
class Navigator;
class ProgramClock;
class MainWindowSession;
struct ProgramWindows;
class QLabel;
class QPushButton;

// The results table window "Table of Result": the summary of the last Run and
// one row per used dose below the control row, filled by "Table" on the main
// window every time it is pressed. From here the output is saved, printed, and
// the expected-dose grid and the converters are opened.
class ResultsTableWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultsTableWindow(ProgramWindows& program, QWidget* parent = nullptr);

    // Replaces the whole contents by the last completed Run; the control row
    // shows the main window's row-0 boxes. The focus goes to "Mainform".
    void ShowTable(const ControlRowTexts& control);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void SaveOutput();          // "Save"
    void BackToMainWindow();    // "Mainform"
    void ShowExpectedValues();  // "Expected values"
    void PrintWindow();         // "Print"
    void ShowConverters();      // "Transformation"
    void Quit();                // "Quit"

private:
    void BuildTable();
    void BuildButtons();

    MainWindowSession& session_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    const ProgramClock& clock_;

    QLabel* summary_ = nullptr;
    // One box per row in each column, row 0 the control.
    BoxTableModel* rowsModel_ = nullptr;
    BoxTableView* rows_ = nullptr;

    QPushButton* saveButton_ = nullptr;
    QPushButton* mainFormButton_ = nullptr;
    QPushButton* expectedValuesButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* transformationButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
};
