#include "ui/frm_transform.h"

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
// Row n starts at kFirstRowTop + n * kRowPitch: 1800, 2850, 3900 and 4950. With boxes 600 high,
// 450 twips stay free between rows.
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
// The right edge of the widest rows: 15555 + 2700 = 18255. The window adds one margin, 18435
// twips, which is 1229 pixels at 96 dpi (15 twips a pixel).
constexpr int kRight = kLogLeft + kLogWidth;
// The 4 is the number of converter rows, so a fifth row needs a 5 here. The tops come to 1800 +
// 4200 + 150 = 6150 and, for the bootstrap button, 6150 + 675 + 255 = 7080.
constexpr int kButtonsTop = kFirstRowTop + 4 * kRowPitch + 150;
constexpr int kButtonsHeight = 675;
constexpr int kBootstrapTop = kButtonsTop + kButtonsHeight + 255;
constexpr int kBootstrapHeight = 750;

// At 96 dpi, 20.25 points are 27 pixels, which fit a box of 600 twips or 40 pixels.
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

frmTransform::frmTransform(ProgramWindows& program, QWidget* parent)
    : QWidget(parent), state_(program.state), dialogs_(program.dialogs), navigator_(program.navigator) {
    setObjectName(ObjectNameOf(WindowKey::Converters));
    setWindowTitle("Transformation");
    setAccessibleName("Transformation");
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, kRight + kMargin, kBootstrapTop + kBootstrapHeight + kMargin).size());

    Label7 =
        MakeLabel(this, "Label7", QString(), Twips(kResultLeft, kMargin, kRight - kResultLeft, 1440));
    Label7->setWordWrap(true);
    SetFont(Label7, "Times New Roman", 18, false);
    Label7->setText("There might be minor differences due to the forward and backward transformation.");

    BuildConverters();
    BuildButtons();
}

void frmTransform::BuildConverters() {
    auto top = [](int row) { return kFirstRowTop + row * kRowPitch; };
    auto button = [this](const char* name, const char* spokenName, int row) {
        QPushButton* b =
            MakeButton(this, name, "Transform", spokenName,
                       Twips(kButtonLeft, kFirstRowTop + row * kRowPitch, kButtonWidth, kBoxHeight));
        SetFont(b, "Times New Roman", kButtonPoints, false);
        return b;
    };

    RowLabel(this, "lblProbit", "Probit", kInputLabelLeft, kInputLabelWidth, top(0));
    txtProbit = RowBox(this, "txtProbit", "Probit to transform", kInputLeft, kInputWidth, top(0), false);
    cmdProbitToMortality = button("cmdProbitToMortality", "Transform probit to mortality", 0);
    RowLabel(this, "lblMortality", "Mortality (%)", kResultLabelLeft, kResultLabelWidth, top(0));
    txtMortality = RowBox(this, "txtMortality", "Mortality (%) of the probit", kResultLeft, kResultWidth,
                          top(0), true);

    RowLabel(this, "lblMortality2", "Mortality (%)", kInputLabelLeft, kInputLabelWidth, top(1));
    txtMortality2 = RowBox(this, "txtMortality2", "Mortality (%) to transform to probit", kInputLeft,
                           kInputWidth, top(1), false);
    cmdTransform2 = button("cmdTransform2", "Transform mortality to probit", 1);
    RowLabel(this, "lblProbit2", "Probit", kResultLabelLeft, kResultLabelWidth, top(1));
    txtProbit2 =
        RowBox(this, "txtProbit2", "Probit of the mortality", kResultLeft, kResultWidth, top(1), true);

    RowLabel(this, "lblMort2", "Mortality (%)", kInputLabelLeft, kInputLabelWidth, top(2));
    txtMort2 = RowBox(this, "txtMort2", "Mortality (%) to transform to dose", kInputLeft, kInputWidth,
                      top(2), false);
    Command1 = button("Command1", "Transform mortality to dose", 2);
    RowLabel(this, "lblDose", "Dose", kResultLabelLeft, kResultLabelWidth, top(2));
    txtDose = RowBox(this, "txtDose", "Dose of the mortality", kResultLeft, kResultWidth, top(2), true);
    RowLabel(this, "lblLogDose2", "log(Dose)", kLogLabelLeft, kLogLabelWidth, top(2));
    Text2 = RowBox(this, "Text2", "log(Dose) of the mortality", kLogLeft, kLogWidth, top(2), true);

    RowLabel(this, "lblDose2", "Dose", kInputLabelLeft, kInputLabelWidth, top(3));
    txtDose2 = RowBox(this, "txtDose2", "Dose to transform to mortality", kInputLeft, kInputWidth,
                      top(3), false);
    Command2 = button("Command2", "Transform dose to mortality", 3);
    RowLabel(this, "lblSpecMortality", "Mortality (%)", kResultLabelLeft, kResultLabelWidth, top(3));
    txtSpecMortality = RowBox(this, "txtSpecMortality", "Mortality (%) of the dose", kResultLeft,
                              kResultWidth, top(3), true);
    RowLabel(this, "lblLogDose1", "log(Dose)", kLogLabelLeft, kLogLabelWidth, top(3));
    Text1 = RowBox(this, "Text1", "log(Dose) of the dose", kLogLeft, kLogWidth, top(3), true);

    converters_ = {{
        {ConverterRow::ProbitToMortality,
         txtProbit,
         cmdProbitToMortality,
         txtMortality,
         nullptr,
         {txtProbit, txtMortality}},
        {ConverterRow::MortalityToProbit,
         txtMortality2,
         cmdTransform2,
         txtProbit2,
         nullptr,
         {txtMortality2, txtProbit2}},
        {ConverterRow::MortalityToDose, txtMort2, Command1, txtDose, Text2, {txtMort2}},
        {ConverterRow::DoseToMortality,
         txtDose2,
         Command2,
         txtSpecMortality,
         Text1,
         {txtDose2, Text1, txtSpecMortality}},
    }};
    for (const Converter& converter : converters_) {
        connect(converter.input, &QLineEdit::returnPressed, this,
                [this, &converter] { EnterIn(converter); });
    }
    connect(cmdProbitToMortality, &QPushButton::clicked, this,
            &frmTransform::cmdProbitToMortality_Click);
    connect(cmdTransform2, &QPushButton::clicked, this, &frmTransform::cmdTransform2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTransform::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTransform::Command2_Click);
}

void frmTransform::BuildButtons() {
    MakeButtonRow<frmTransform>(
        this,
        {{cmdMainform, "cmdMainform", "Main form", nullptr, &frmTransform::cmdMainform_Click},
         {cmdChiProbit, "cmdChiProbit", "Mort-Probit",
          "Write a table of probits for the mortalities 0.01% to 99.99%",
          &frmTransform::cmdChiProbit_Click},
         {cmdEnd, "cmdEnd", "End", nullptr, &frmTransform::cmdEnd_Click}},
        kMargin, kButtonsTop, 2700, kButtonsHeight, 180);
    // The list copies the three pointers, so this loop has to come after MakeButtonRow, which
    // makes the buttons they point to.
    for (QPushButton* button : {cmdMainform, cmdChiProbit, cmdEnd})
        SetFont(button, "Times New Roman", kButtonPoints, false);

    // A bootstrap transformation is not part of this program: the button stays disabled.
    cmdTransformGeneralBootMortalityToProbit =
        MakeButton(this, "cmdTransformGeneralBootMortalityToProbit",
                   "Transform bootstrap \"corrected mortalities\" to probit",
                   "Transform bootstrap corrected mortalities to probit",
                   Twips(kMargin, kBootstrapTop, kRight - kMargin, kBootstrapHeight));
    SetFont(cmdTransformGeneralBootMortalityToProbit, "Times New Roman", kButtonPoints, false);
    cmdTransformGeneralBootMortalityToProbit->setStyleSheet("background-color: rgb(255, 255, 0);");
    cmdTransformGeneralBootMortalityToProbit->setEnabled(false);
}

void frmTransform::Transform(const Converter& converter) {
    const Conversion conversion =
        TransformValue(converter.row, converter.input->text().toStdString(), state_);
    if (!conversion.ok) {
        // The message comes before the clearing, so the rejected input is still in its box while
        // the user reads it. The answer is ignored: OK and Cancel lead to the same clearing.
        dialogs_.MessageBoxOkCancel(this, Q(conversion.errorMessage), Q(conversion.errorTitle));
        for (QLineEdit* box : converter.clearedOnError) box->clear();
        return;
    }
    converter.result->setText(Q(conversion.result));
    // The two rows between probit and mortality have no log(Dose) box and hold null here.
    if (converter.logDose) converter.logDose->setText(Q(conversion.logDose));
}

void frmTransform::EnterIn(const Converter& converter) {
    if (EnterTransforms(converter.row, converter.input->text().toStdString())) converter.button->click();
}

void frmTransform::cmdProbitToMortality_Click() {
    Transform(converters_[0]);
}
void frmTransform::cmdTransform2_Click() {
    Transform(converters_[1]);
}
void frmTransform::Command1_Click() {
    Transform(converters_[2]);
}
void frmTransform::Command2_Click() {
    Transform(converters_[3]);
}

void frmTransform::cmdChiProbit_Click() {
    const QString path =
        dialogs_.SaveFileName(this, "Save the probit table", "Text files (*.txt);;All files (*)");
    if (path.isEmpty()) return;
    // An empty string means the table was written. The path goes out in the system's file name
    // encoding, and the message is decoded from that same encoding, so that a path quoted in it
    // reads correctly.
    const std::string error = WriteProbitTable(QFile::encodeName(path).toStdString());
    if (!error.empty()) dialogs_.MessageBox(this, QFile::decodeName(error.c_str()), "Mort-Probit");
}

void frmTransform::cmdMainform_Click() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void frmTransform::cmdEnd_Click() {
    navigator_.EndProgram();
}

// The close box ends the program, just as cmdEnd does; only cmdMainform leads back to the main
// window.
void frmTransform::closeEvent(QCloseEvent* event) {
    event->accept();
    navigator_.EndProgram();
}
