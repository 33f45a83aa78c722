#pragma once

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// "Quiz": questions on probit analysis in one picture.
class Quiz : public InformationWindow {
    Q_OBJECT
public:
    explicit Quiz(ProgramWindows& program);

private:
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Back to the mainform"
};
