#pragma once

#include "ui/information_window.h"

class QLabel;
class QPushButton;

// "References": how to cite this program, the textbooks behind it, the
// source of its example data and the sources of the comparison's methods.
class Referenc : public InformationWindow {
    Q_OBJECT
public:
    explicit Referenc(ProgramWindows& program);

private:
    QLabel* lblTitle = nullptr;
    QLabel* Label1 = nullptr;         // this program, with the current year
    QLabel* Label2 = nullptr;         // a textbook on probit analysis
    QLabel* Label3 = nullptr;         // a textbook on programming in quantitative biology
    QLabel* Label4 = nullptr;         // the source of the example data
    QLabel* Label5 = nullptr;         // how the example data reached this program
    QLabel* Label6 = nullptr;         // the ratio test of lethal doses
    QLabel* Label7 = nullptr;         // the likelihood-ratio tests of the lines
    QLabel* Label8 = nullptr;         // Holm's adjustment of the pairwise tests
    QPushButton* Command1 = nullptr;  // "Back to main form"
    QPushButton* Command2 = nullptr;  // "Quit"
};
