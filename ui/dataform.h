#pragma once

#include <array>

#include <QWidget>

#include "presentation/main_window_logic.h"
#include "presentation/results_table.h"

class Dialogs;
class Navigator;
class ProgramClock;
struct AnalysisState;
struct ProgramWindows;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The results table window "Table of Result": the summary of the last Run and
// one row per used dose below the control row, filled by "Table" on the main
// window every time it is pressed. From here the output is saved, printed, and
// the expected-dose grid and the converters are opened.
class dataform : public QWidget {
    Q_OBJECT
public:
    explicit dataform(ProgramWindows& program, QWidget* parent = nullptr);

    // Replaces the whole contents by the last completed Run; the control row
    // shows the main window's row-0 boxes. The focus goes to "Mainform".
    void ShowTable(const ControlRowTexts& control);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command4_Click();      // "Save"
    void Command1_Click();      // "Mainform"
    void Command5_Click();      // "Expected values"
    void Command3_Click();      // "Print"
    void cmdTransform_Click();  // "Transformation"
    void Command2_Click();      // "Quit"

private:
    void BuildTable();
    void BuildButtons();
    void ShowRowsUpTo(int lastRow);

    AnalysisState& state_;
    Dialogs& dialogs_;
    Navigator& navigator_;
    const ProgramClock& clock_;
    MainWindowRun& mainRun_;

    QLabel* Label25 = nullptr;
    QScrollArea* tableArea = nullptr;
    QWidget* tableRows = nullptr;

    // One box per row in each column, row 0 the control.
    template <class T>
    using Column = std::array<T*, kResultsTableRows>;
    Column<QLabel> Label1{};
    Column<QLineEdit> Dose1{};
    Column<QLineEdit> Text8{};
    Column<QLineEdit> samplsize1{};
    Column<QLineEdit> deadno1{};
    Column<QLineEdit> Mortal1{};
    Column<QLineEdit> cormort{};
    Column<QLineEdit> txtProbit{};
    Column<QLineEdit> Text9{};
    Column<QLineEdit> Text3{};
    Column<QLineEdit> Text4{};

    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdTransform = nullptr;
    QPushButton* Command2 = nullptr;
};
