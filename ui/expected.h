#pragma once

#include <QWidget>

class Dialogs;
class Navigator;
struct AnalysisState;
struct ProgramWindows;
class QPushButton;
class QTableWidget;

// The expected-dose grid "Expected dose at different mortality": for each
// listed mortality the log dose and the dose expected to cause it, with the
// 95 % fiducial limits of the dose. It is filled from the last Run every time
// it is shown, so it never shows the lethal doses of an earlier analysis.
class Expected : public QWidget {
    Q_OBJECT
public:
    explicit Expected(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdMainform_Click();  // "Backt to Mainform"
    void Command1_Click();     // "Previous page"
    void cmdPrint_Click();     // "Print"
    void cmdEnd_Click();       // "End"

private:
    void FillGrid();

    AnalysisState& state_;
    Dialogs& dialogs_;
    Navigator& navigator_;

    QTableWidget* Grid1 = nullptr;
    QPushButton* cmdMainform = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEnd = nullptr;
};
