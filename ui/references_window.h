#pragma once

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// "References": how to cite this program, the textbooks behind it, the
// source of its example data and the sources of the comparison's methods.
class ReferencesWindow : public InformationWindow {
    Q_OBJECT
public:
    explicit ReferencesWindow(ProgramWindows& program);

private:
    QLabel* title_ = nullptr;
    QLabel* programReference_ = nullptr;     // this program, with the current year
    QLabel* probitTextbook_ = nullptr;       // a textbook on probit analysis
    QLabel* programmingTextbook_ = nullptr;  // a textbook on programming in quantitative biology
    QLabel* exampleDataSource_ = nullptr;    // the source of the example data
    QLabel* exampleDataNote_ = nullptr;      // how the example data reached this program
    QLabel* ratioTest_ = nullptr;            // the ratio test of lethal doses
    QLabel* lineTests_ = nullptr;            // the likelihood-ratio tests of the lines
    QLabel* multipleTests_ = nullptr;        // Holm's adjustment of the pairwise tests
    QPushButton* backButton_ = nullptr;      // "Back to main form"
    QPushButton* quitButton_ = nullptr;      // "Quit"
};
