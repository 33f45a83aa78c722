#pragma once

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// "Quiz": questions on probit analysis in one picture.
class QuizWindow : public InformationWindow {
    Q_OBJECT
public:
    explicit QuizWindow(ProgramWindows& program);

private:
    QLabel* picture_ = nullptr;
    QPushButton* backButton_ = nullptr;  // "Back to the mainform"
};
