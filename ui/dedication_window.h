#pragma once

#include <QWidget>

class Navigator;
class QLabel;
class QPushButton;
struct ProgramWindows;

// The dedication, the last window: a picture and a saying about teachers on a
// wide button. The button, like the close box, ends the program.
class DedicationWindow : public QWidget {
    Q_OBJECT
public:
    explicit DedicationWindow(ProgramWindows& program);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Navigator& navigator_;
    QLabel* picture_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QLabel* saying_ = nullptr;  // the button's caption, wrapped to its width
};
