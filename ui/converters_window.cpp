#include "ui/converters_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "transform/probit_table.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

namespace {

// Layout in twips: one line per converter, input on the left, results right;
// narrow enough for a screen 1280 pixels wide with the window's frame.
constexpr int kMargin = 180;
constexpr int kFirstRowTop = 1800;
constexpr int kRowPitch = 1050;
constexpr int kBoxHeight = 600;
constexpr int kInputLabelLeft = kMargin, kInputLabelWidth = 2625;
constexpr int kInputLeft = 2970, kInputWidth = 2250;
constexpr int kButtonLeft = 5370, kButtonWidth = 2025;
constexpr int kResultLabelLeft = 7500, kResultLabelWidth = 2625;
constexpr int kResultLeft = 10290, kResultWidth = 2850;
constexpr int kLogLabelLeft = 13290, kLogLabelWidth = 2100;
constexpr int kLogLeft = 15555, kLogWidth = 2700;
constexpr int kRight = kLogLeft + kLogWidth;
constexpr int kButtonsTop = kFirstRowTop + 4 * kRowPitch + 150;
constexpr int kButtonsHeight = 675;
constexpr int kBootstrapTop = kButtonsTop + kButtonsHeight + 255;
constexpr int kBootstrapHeight = 750;

constexpr double kBoxPoints = 20.25;
constexpr double kButtonPoints = 15.75;

QLabel* RowLabel(QWidget* parent, const char* name, const char* text, int left, int width, int top) {
    QLabel* label = MakeLabel(parent, name, text, Twips(left, top, width, kBoxHeight));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFont(label, "Times New Roman", kBoxPoints, false);
    return label;
}

QLineEdit* RowBox(QWidget* parent, const char* name, const char* spokenName, int left, int width,
                  int top, bool result) {
    QLineEdit* box = result
                         ? MakeResultBox(parent, name, spokenName, Twips(left, top, width, kBoxHeight))
                         : MakeBox(parent, name, spokenName, Twips(left, top, width, kBoxHeight));
    SetFont(box, "Times New Roman", kBoxPoints, false);
    return box;
}

}  // namespace

ConvertersWindow::ConvertersWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent), state_(program.state), dialogs_(program.dialogs), navigator_(program.navigator) {
    setObjectName(ObjectNameOf(WindowKey::Converters));
    setWindowTitle("Transformation");
    setAccessibleName("Transformation");
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, kRight + kMargin, kBootstrapTop + kBootstrapHeight + kMargin).size());

    note_ =
        MakeLabel(this, "Label7", QString(), Twips(kResultLeft, kMargin, kRight - kResultLeft, 1440));
    note_->setWordWrap(true);
    SetFont(note_, "Times New Roman", 18, false);
    note_->setText("There might be minor differences due to the forward and backward transformation.");

    BuildConverters();
    BuildButtons();
}

void ConvertersWindow::BuildConverters() {
    auto top = [](int row) { return kFirstRowTop + row * kRowPitch; };
    auto button = [this](const char* name, const char* spokenName, int row) {
        QPushButton* b =
            MakeButton(this, name, "Transform", spokenName,
                       Twips(kButtonLeft, kFirstRowTop + row * kRowPitch, kButtonWidth, kBoxHeight));
        SetFont(b, "Times New Roman", kButtonPoints, false);
        return b;
    };

    RowLabel(this, "lblProbit", "Probit", kInputLabelLeft, kInputLabelWidth, top(0));
    probitBox_ =
        RowBox(this, "txtProbit", "Probit to transform", kInputLeft, kInputWidth, top(0), false);
    probitToMortalityButton_ = button("cmdProbitToMortality", "Transform probit to mortality", 0);
    RowLabel(this, "lblMortality", "Mortality (%)", kResultLabelLeft, kResultLabelWidth, top(0));
    mortalityOfProbitBox_ = RowBox(this, "txtMortality", "Mortality (%) of the probit", kResultLeft,
                                   kResultWidth, top(0), true);

    RowLabel(this, "lblMortality2", "Mortality (%)", kInputLabelLeft, kInputLabelWidth, top(1));
    mortalityBox_ = RowBox(this, "txtMortality2", "Mortality (%) to transform to probit", kInputLeft,
                           kInputWidth, top(1), false);
    mortalityToProbitButton_ = button("cmdTransform2", "Transform mortality to probit", 1);
    RowLabel(this, "lblProbit2", "Probit", kResultLabelLeft, kResultLabelWidth, top(1));
    probitOfMortalityBox_ =
        RowBox(this, "txtProbit2", "Probit of the mortality", kResultLeft, kResultWidth, top(1), true);

    RowLabel(this, "lblMort2", "Mortality (%)", kInputLabelLeft, kInputLabelWidth, top(2));
    mortalityForDoseBox_ = RowBox(this, "txtMort2", "Mortality (%) to transform to dose", kInputLeft,
                                  kInputWidth, top(2), false);
    mortalityToDoseButton_ = button("Command1", "Transform mortality to dose", 2);
    RowLabel(this, "lblDose", "Dose", kResultLabelLeft, kResultLabelWidth, top(2));
    doseOfMortalityBox_ =
        RowBox(this, "txtDose", "Dose of the mortality", kResultLeft, kResultWidth, top(2), true);
    RowLabel(this, "lblLogDose2", "log(Dose)", kLogLabelLeft, kLogLabelWidth, top(2));
    logDoseOfMortalityBox_ =
        RowBox(this, "Text2", "log(Dose) of the mortality", kLogLeft, kLogWidth, top(2), true);

    RowLabel(this, "lblDose2", "Dose", kInputLabelLeft, kInputLabelWidth, top(3));
    doseBox_ = RowBox(this, "txtDose2", "Dose to transform to mortality", kInputLeft, kInputWidth,
                      top(3), false);
    doseToMortalityButton_ = button("Command2", "Transform dose to mortality", 3);
    RowLabel(this, "lblSpecMortality", "Mortality (%)", kResultLabelLeft, kResultLabelWidth, top(3));
    mortalityOfDoseBox_ = RowBox(this, "txtSpecMortality", "Mortality (%) of the dose", kResultLeft,
                                 kResultWidth, top(3), true);
    RowLabel(this, "lblLogDose1", "log(Dose)", kLogLabelLeft, kLogLabelWidth, top(3));
    logDoseOfDoseBox_ =
        RowBox(this, "Text1", "log(Dose) of the dose", kLogLeft, kLogWidth, top(3), true);

    converters_ = {{
        {ConverterRow::ProbitToMortality,
         probitBox_,
         probitToMortalityButton_,
         mortalityOfProbitBox_,
         nullptr,
         {probitBox_, mortalityOfProbitBox_}},
        {ConverterRow::MortalityToProbit,
         mortalityBox_,
         mortalityToProbitButton_,
         probitOfMortalityBox_,
         nullptr,
         {mortalityBox_, probitOfMortalityBox_}},
        {ConverterRow::MortalityToDose,
         mortalityForDoseBox_,
         mortalityToDoseButton_,
         doseOfMortalityBox_,
         logDoseOfMortalityBox_,
         {mortalityForDoseBox_}},
        {ConverterRow::DoseToMortality,
         doseBox_,
         doseToMortalityButton_,
         mortalityOfDoseBox_,
         logDoseOfDoseBox_,
         {doseBox_, logDoseOfDoseBox_, mortalityOfDoseBox_}},
    }};
    for (const Converter& converter : converters_) {
        connect(converter.input, &QLineEdit::returnPressed, this,
                [this, &converter] { EnterIn(converter); });
    }
    connect(probitToMortalityButton_, &QPushButton::clicked, this,
            &ConvertersWindow::TransformProbitToMortality);
    connect(mortalityToProbitButton_, &QPushButton::clicked, this,
            &ConvertersWindow::TransformMortalityToProbit);
    connect(mortalityToDoseButton_, &QPushButton::clicked, this,
            &ConvertersWindow::TransformMortalityToDose);
    connect(doseToMortalityButton_, &QPushButton::clicked, this,
            &ConvertersWindow::TransformDoseToMortality);
}

void ConvertersWindow::BuildButtons() {
    MakeButtonRow<ConvertersWindow>(
        this,
        {{mainFormButton_, "cmdMainform", "Main form", nullptr, &ConvertersWindow::BackToMainWindow},
         {probitTableButton_, "cmdChiProbit", "Mort-Probit",
          "Write a table of probits for the mortalities 0.01% to 99.99%",
          &ConvertersWindow::SaveProbitTable},
         {endButton_, "cmdEnd", "End", nullptr, &ConvertersWindow::EndProgram}},
        kMargin, kButtonsTop, 2700, kButtonsHeight, 180);
    for (QPushButton* button : {mainFormButton_, probitTableButton_, endButton_})
        SetFont(button, "Times New Roman", kButtonPoints, false);

    // A bootstrap transformation is not part of this program: the button stays disabled.
    bootstrapButton_ = MakeButton(this, "cmdTransformGeneralBootMortalityToProbit",
                                  "Transform bootstrap \"corrected mortalities\" to probit",
                                  "Transform bootstrap corrected mortalities to probit",
                                  Twips(kMargin, kBootstrapTop, kRight - kMargin, kBootstrapHeight));
    SetFont(bootstrapButton_, "Times New Roman", kButtonPoints, false);
    bootstrapButton_->setStyleSheet("background-color: rgb(255, 255, 0);");
    bootstrapButton_->setEnabled(false);
}

void ConvertersWindow::Transform(const Converter& converter) {
    const Conversion conversion =
        TransformValue(converter.row, converter.input->text().toStdString(), state_);
    if (!conversion.ok) {
        dialogs_.MessageBoxOkCancel(this, Q(conversion.errorMessage), Q(conversion.errorTitle));
        for (QLineEdit* box : converter.clearedOnError) box->clear();
        return;
    }
    converter.result->setText(Q(conversion.result));
    if (converter.logDose) converter.logDose->setText(Q(conversion.logDose));
}

void ConvertersWindow::EnterIn(const Converter& converter) {
    if (EnterTransforms(converter.row, converter.input->text().toStdString())) converter.button->click();
}

void ConvertersWindow::TransformProbitToMortality() {
    Transform(converters_[0]);
}
void ConvertersWindow::TransformMortalityToProbit() {
    Transform(converters_[1]);
}
void ConvertersWindow::TransformMortalityToDose() {
    Transform(converters_[2]);
}
void ConvertersWindow::TransformDoseToMortality() {
    Transform(converters_[3]);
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
