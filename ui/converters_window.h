#pragma once

#include <array>
#include <vector>

#include <QWidget>

#include "presentation/converters.h"

class Dialogs;
class Navigator;
class MainWindowSession;
struct ProgramWindows;
class QLabel;
class QLineEdit;
class QPushButton;

// The transformation window "Transformation": four converters between probit,
// mortality and dose, one value at a time, through the probit line of the last
// Run, and "Mort-Probit", which writes a table of probits to a file.
class ConvertersWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConvertersWindow(ProgramWindows& program, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void SaveProbitTable();  // "Mort-Probit"
    void BackToMainWindow();
    void EndProgram();

private:
    // The controls of one converter row.
    struct Converter {
        ConverterRow row;
        QLineEdit* input = nullptr;
        QPushButton* button = nullptr;
        QLineEdit* result = nullptr;
        QLineEdit* logDose = nullptr;  // rows 3 and 4 only
        // A refused value clears the result too, not only the input.
        bool clearsResult = false;
    };

    void BuildConverters();
    void BuildButtons();
    void Transform(const Converter& converter);
    void EnterIn(const Converter& converter);

    const MainWindowSession& session_;
    Dialogs& dialogs_;
    Navigator& navigator_;

    std::array<Converter, 4> converters_;

    QLabel* note_ = nullptr;
    QPushButton* mainFormButton_ = nullptr;
    QPushButton* probitTableButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* bootstrapButton_ = nullptr;
};
