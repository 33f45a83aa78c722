#pragma once

#include <vector>

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// The closing notice on the way out of the program: "OK" goes on to the
// dedication and the end; its close box returns to the main window, data and
// all.
class ClosingNoticeWindow : public InformationWindow {
    Q_OBJECT
public:
    explicit ClosingNoticeWindow(ProgramWindows& program);

private:
    QLabel* picture_ = nullptr;
    std::vector<QLabel*> notices_;     // Label1, Label2, ... top to bottom
    QPushButton* okButton_ = nullptr;  // "OK"
};
