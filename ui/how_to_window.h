#pragma once

#include "ui/information_window.h"

class QPlainTextEdit;
class QPushButton;

// "How to": the steps of an analysis in a box to read.
class HowToWindow : public InformationWindow {
    Q_OBJECT
public:
    explicit HowToWindow(ProgramWindows& program);

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* backButton_ = nullptr;  // "Back to the main form"
};
