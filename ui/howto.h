#pragma once

#include "ui/information_window.h"

class QPlainTextEdit;
class QPushButton;

// "How to": the steps of an analysis in a box to read.
class Howto : public InformationWindow {
    Q_OBJECT
public:
    explicit Howto(ProgramWindows& program);

private:
    QPlainTextEdit* txtHowTo = nullptr;
    QPushButton* Command1 = nullptr;  // "Back to the main form"
};
