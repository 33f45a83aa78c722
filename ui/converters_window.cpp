#include "ui/converters_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "transform/probit_table.h"
#include "ui/converters_controls.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

namespace {

constexpr double kBoxPoints = 20.25;
constexpr double kButtonPoints = 15.75;

QLabel* LineLabel(QWidget* parent, const ConverterPart& part, const ConverterColumn& column, int line) {
    QLabel* label = MakeLabel(parent, part.objectName, part.text, Twips(ConverterPlace(column, line)));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFont(label, "Times New Roman", kBoxPoints, false);
    return label;
}

QLineEdit* LineBox(QWidget* parent, const ConverterPart& part, const ConverterColumn& column, int line,
                   bool result) {
    const QRect place = Twips(ConverterPlace(column, line));
    QLineEdit* box = result ? MakeResultBox(parent, part.objectName, part.text, place)
                            : MakeBox(parent, part.objectName, part.text, place);
    SetFont(box, "Times New Roman", kBoxPoints, false);
    return box;
}

}  // namespace

ConvertersWindow::ConvertersWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      session_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator) {
    SetUpFixedWindow(this, WindowKey::Converters, "Transformation", Twips(kConvertersWindowSize).size());

    note_ = LabelOf(this, ConvertersControl::Note);
    note_->setWordWrap(true);
    SetFont(note_, "Times New Roman", 18, false);

    BuildConverters();
    BuildButtons();
}

void ConvertersWindow::BuildConverters() {
    for (std::size_t line = 0; line < std::size(kConverterLines); ++line) {
        const ConverterLine& names = kConverterLines[line];
        const int at = static_cast<int>(line);
        Converter& converter = converters_[line];
        converter.row = names.row;
        converter.clearsResult = names.refusalClearsResult;
        LineLabel(this, names.inputLabel, kInputLabelColumn, at);
        converter.input = LineBox(this, names.input, kInputColumn, at, false);
        converter.button = MakeButton(this, names.button.objectName, "Transform", names.button.text,
                                      Twips(ConverterPlace(kButtonColumn, at)));
        SetFont(converter.button, "Times New Roman", kButtonPoints, false);
        LineLabel(this, names.resultLabel, kResultLabelColumn, at);
        converter.result = LineBox(this, names.result, kResultColumn, at, true);
        if (*names.logDose.objectName) {
            LineLabel(this, names.logDoseLabel, kLogDoseLabelColumn, at);
            converter.logDose = LineBox(this, names.logDose, kLogDoseColumn, at, true);
        }
        connect(converter.input, &QLineEdit::returnPressed, this,
                [this, &converter] { EnterIn(converter); });
        connect(converter.button, &QPushButton::clicked, this,
                [this, &converter] { Transform(converter); });
    }
}

void ConvertersWindow::BuildButtons() {
    const struct {
        QPushButton*& button;
        ConvertersControl role;
        const char* tooltip;
        void (ConvertersWindow::*click)();
    } buttons[] = {
        {mainFormButton_, ConvertersControl::MainForm, nullptr, &ConvertersWindow::BackToMainWindow},
        {probitTableButton_, ConvertersControl::ProbitTable,
         "Write a table of probits for the mortalities 0.01% to 99.99%",
         &ConvertersWindow::SaveProbitTable},
        {endButton_, ConvertersControl::End, nullptr, &ConvertersWindow::EndProgram},
    };
    for (const auto& b : buttons) {
        b.button = ButtonOf(this, b.role);
        SetFont(b.button, "Times New Roman", kButtonPoints, false);
        if (b.tooltip) b.button->setToolTip(b.tooltip);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }

    // A bootstrap transformation is not part of this program: the button stays disabled.
    bootstrapButton_ = ButtonOf(this, ConvertersControl::Bootstrap);
    SetFont(bootstrapButton_, "Times New Roman", kButtonPoints, false);
    bootstrapButton_->setStyleSheet("background-color: rgb(255, 255, 0);");
    bootstrapButton_->setEnabled(false);
}

void ConvertersWindow::Transform(const Converter& converter) {
    const Conversion conversion =
        TransformValue(converter.row, converter.input->text().toStdString(), session_.RunFit());
    if (!conversion.ok) {
        dialogs_.MessageBoxOkCancel(this, Q(conversion.errorMessage), Q(conversion.errorTitle));
        converter.input->clear();
        if (converter.clearsResult) {
            converter.result->clear();
            if (converter.logDose) converter.logDose->clear();
        }
        return;
    }
    converter.result->setText(Q(conversion.result));
    if (converter.logDose) converter.logDose->setText(Q(conversion.logDose));
}

void ConvertersWindow::EnterIn(const Converter& converter) {
    if (EnterTransforms(converter.row, converter.input->text().toStdString())) converter.button->click();
}

void ConvertersWindow::SaveProbitTable() {
    const QString path =
        dialogs_.SaveFileName(this, "Save the probit table", "Text files (*.txt);;All files (*)");
    if (path.isEmpty()) return;
    const std::string error = WriteProbitTable(QFile::encodeName(path).toStdString());
    if (!error.empty()) dialogs_.MessageBox(this, QFile::decodeName(error.c_str()), "Mort-Probit");
}

void ConvertersWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void ConvertersWindow::EndProgram() {
    navigator_.EndProgram();
}

void ConvertersWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    navigator_.EndProgram();
}
