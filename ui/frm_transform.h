#pragma once

#include <array>
#include <vector>

#include <QWidget>

#include "presentation/converters.h"

class Dialogs;
class Navigator;
struct AnalysisState;
struct ProgramWindows;
class QLabel;
class QLineEdit;
class QPushButton;

// The transformation window "Transformation": four converters between probit,
// mortality and dose, one value at a time, through the probit line of the last
// Run, and "Mort-Probit", which writes a table of probits to a file.
class frmTransform : public QWidget {
    Q_OBJECT
public:
    explicit frmTransform(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdProbitToMortality_Click();
    void cmdTransform2_Click();
    void Command1_Click();      // mortality to dose
    void Command2_Click();      // dose to mortality
    void cmdChiProbit_Click();  // "Mort-Probit"
    void cmdMainform_Click();
    void cmdEnd_Click();

private:
    // The controls of one converter row.
    struct Converter {
        ConverterRow row;
        QLineEdit* input = nullptr;
        QPushButton* button = nullptr;
        QLineEdit* result = nullptr;
        QLineEdit* logDose = nullptr;  // rows 3 and 4 only
        std::vector<QLineEdit*> clearedOnError;
    };

    void BuildConverters();
    void BuildButtons();
    void Transform(const Converter& converter);
    void EnterIn(const Converter& converter);

    AnalysisState& state_;
    Dialogs& dialogs_;
    Navigator& navigator_;

    QLineEdit* txtProbit = nullptr;
    QLineEdit* txtMortality = nullptr;
    QPushButton* cmdProbitToMortality = nullptr;
    QLineEdit* txtMortality2 = nullptr;
    QLineEdit* txtProbit2 = nullptr;
    QPushButton* cmdTransform2 = nullptr;
    QLineEdit* txtMort2 = nullptr;
    QLineEdit* txtDose = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* txtDose2 = nullptr;
    QLineEdit* txtSpecMortality = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<Converter, 4> converters_;

    QLabel* Label7 = nullptr;
    QPushButton* cmdMainform = nullptr;
    QPushButton* cmdChiProbit = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdTransformGeneralBootMortalityToProbit = nullptr;
};
