#pragma once

#include <QWidget>

class Dialogs;
class Navigator;
class MainWindowSession;
struct ProgramWindows;
class QPushButton;
class QTableWidget;

// The expected-dose grid "Expected dose at different mortality": for each
// listed mortality the log dose and the dose expected to cause it, with the
// 95 % fiducial limits of the dose. It is filled from the last Run every time
// it is shown, so it never shows the lethal doses of an earlier analysis.
class ExpectedDosesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExpectedDosesWindow(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void BackToMainWindow();    // "Backt to Mainform"
    void BackToResultsTable();  // "Previous page"
    void PrintWindow();         // "Print"
    void EndProgram();          // "End"

private:
    void FillGrid();

    const MainWindowSession& session_;
    Dialogs& dialogs_;
    Navigator& navigator_;

    QTableWidget* grid_ = nullptr;
    QPushButton* mainFormButton_ = nullptr;
    QPushButton* previousPageButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
};
