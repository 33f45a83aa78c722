#pragma once

#include <vector>

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// The closing notice on the way out of the program: "OK" goes on to the
// dedication and the end; its close box returns to the main window, data and
// all.
class copyrigh : public InformationWindow {
    Q_OBJECT
public:
    explicit copyrigh(ProgramWindows& program);

private:
    QLabel* Image1 = nullptr;
    std::vector<QLabel*> notices_;    // Label1, Label2, ... top to bottom
    QPushButton* Command1 = nullptr;  // "OK"
};
