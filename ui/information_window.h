#pragma once

#include <QWidget>

class Navigator;
struct ProgramWindows;

// A window of the information kind ("How to", "References", "Quiz", the
// closing notice): its close box, like its back button, hides it and shows the
// main window again, and it keeps its contents while hidden.
class InformationWindow : public QWidget {
    Q_OBJECT
public:
    InformationWindow(ProgramWindows& program, const QString& caption);

protected:
    void closeEvent(QCloseEvent* event) override;
    void BackToMainWindow();

    Navigator& navigator_;
};
