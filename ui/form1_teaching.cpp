// The main window's teaching aids: quotations, the greeting, the start-up
// picture, the clock and the blinking cues, the student data generator, and
// the way to the information windows.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "output/save_operation.h"
#include "teaching/greeting.h"
#include "teaching/program_clock.h"
#include "teaching/quotations.h"
#include "teaching/student_data.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/window_layout.h"

namespace {

QString Quotation(const std::string& text) {
    return Q(QuotationAsShown(text));
}

// A cue's look in the active and inactive window; a disabled box keeps its own.
void SetCueLook(QWidget* cue, CueLook look) {
    const bool warning = look == CueLook::WhiteOnRed;
    const QColor background = warning ? kRed : kYellow;
    const QColor text = warning ? Qt::white : kBlue;
    QPalette palette = cue->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
    }
    cue->setPalette(palette);
    cue->setAutoFillBackground(true);
}

void SetPointSize(QWidget* widget, double points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

}  // namespace

void Form1::BuildTeachingControls() {
    // Label24, lblQuote, Label13 and Label6 are read out by what they show;
    // their purpose is their description (kMainControls).
    Label24->setMargin(3);
    for (QLabel* clickable : {ImageBehappy, Label24, lblQuote}) {
        clickable->installEventFilter(this);
        clickable->setCursor(Qt::PointingHandCursor);
    }
    const QPixmap picture = BehappyPicture();
    ImageBehappy->setPixmap(picture);
    // Centred in the chart frame, 400 twips below the middle.
    ImageBehappy->setGeometry((fraGraph->width() - picture.width()) / 2,
                              (fraGraph->height() - picture.height()) / 2 + TwipsToPixels(400),
                              picture.width(), picture.height());

    Command9->setIcon(QuizIcon());
    Command9->setIconSize(QSize(32, 32));
    cmdCreateStudentData->setIcon(StudentDataIcon());
    cmdCreateStudentData->setIconSize(QSize(28, 28));
    cmdCreateStudentData->setToolTip("Create a practice data file for each student of a class roster");

    Label6 = MakeLabel(fraButtons, Control(MainControl::DateAndTime), Twips(8880, 690, 1755, 600));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setWordWrap(true);
    SetColours(Label6, kYellow, Qt::black);
    SetFont(Label6, "Arial", 12, true);

    List1 = new QListWidget(fraButtons);
    List1->setObjectName(Control(MainControl::SampleRoster).objectName);
    List1->setAccessibleName(Control(MainControl::SampleRoster).accessibleName);
    List1->setToolTip(
        "A class roster holds one student a line: the student number and the name. "
        "The red button writes a practice data file for each student.");
    List1->setGeometry(Twips(7500, 1380, 3135, 1200));
    for (const std::string& line : SampleRosterLines()) List1->addItem(Q(line));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(Control(MainControl::ClockTimer).objectName);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(Control(MainControl::WarningTimer).objectName);

    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(cmdCreateStudentData, &QPushButton::clicked, this, &Form1::cmdCreateStudentData_Click);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::Teaching_Load() {
    ImageBehappy->show();
    ImageBehappy->raise();

    random_.SeedFromClock(clock_);
    ShowInLabel24(Quotation(PickQuotation(random_)));
    // lblQuote keeps its design caption until the number of doses is confirmed.

    random_.SeedFromClock(clock_);
    const Greeting greeting = GreetingFor(clock_.LocalTime().tm_hour, random_.Next());
    Label13->setText(Q(greeting.text));
    // Set once, at the greeting's own size: a font is made only for the size shown.
    SetFont(Label13, "Arial", greeting.fontSize, true);

    Label6->setText(Q(ClockTextsAt(clock_.Seconds()).generalDateTime));
    Timer1->start(500);
    Timer2->start(300);
}

void Form1::PictureOrQuotationClicked(QObject* clicked) {
    if (clicked == ImageBehappy) {
        ImageBehappy->hide();
        SetShown({Label4, Label14, Label13, Label24}, true);
    } else if (clicked == Label24) {
        random_.SeedFromClock(clock_);
        Label24->setText(Quotation(PickQuotation(random_)));
    } else if (clicked == lblQuote) {
        random_.SeedFromClock(clock_);
        NewQuotationInLblQuote();
    }
}

void Form1::QuotationForDoseCount(bool room) {
    if (!room) {
        lblQuote->hide();
        return;
    }
    ShowQuotationBelowGrid();
    counters_.blinkCounter = kBlinkStopped;
}

void Form1::ShowQuotationBelowGrid() {
    const std::string quotation = PickQuotation(random_);
    lblQuote->setText(Quotation(quotation));
    SetPointSize(lblQuote, QuotationFontSize(quotation));
    lblQuote->show();
}

void Form1::NewQuotationInLblQuote() {
    lblQuote->setText(Quotation(PickQuotation(random_)));
}

void Form1::Timer1_Timer() {
    Label6->setText(Q(ClockTextsAt(clock_.Seconds()).generalDateTime));
    // While a data file's rows are loaded the prompt names the file and the
    // number of doses is not what to type next: neither blinks.
    const CueLook look = FileDataLoaded() ? CueLook::BlueOnYellow : DoseCountBlinkTick(counters_);
    for (QWidget* cue : {static_cast<QWidget*>(txtN0), static_cast<QWidget*>(Label22)})
        SetCueLook(cue, look);
}

void Form1::Timer2_Timer() {
    const std::optional<CueLook> look =
        GWarningBlinkTick(counters_, state_.gValue, Text2->isVisibleTo(this));
    if (!look) {
        // The warning went with the results it belonged to: both boxes look
        // as they did before it.
        if (gWarningBlinking_) {
            Text2->setPalette(text2Resting_);
            Text7->setPalette(text7Resting_);
            gWarningBlinking_ = false;
        }
        return;
    }
    if (!gWarningBlinking_) {
        text2Resting_ = Text2->palette();
        text7Resting_ = Text7->palette();
        gWarningBlinking_ = true;
    }
    SetCueLook(Text2, *look);
    SetCueLook(Text7, *look);
}

void Form1::Command8_Click() {
    navigator_.Go(this, WindowKey::HowTo);
}

void Form1::Command9_Click() {
    navigator_.Go(this, WindowKey::Quiz);
}

void Form1::Command11_Click() {
    navigator_.Go(this, WindowKey::References);
}

void Form1::cmdCreateStudentData_Click() {
    const QString roster =
        dialogs_.OpenFileName(this, "Class roster: a student number and a name on each line",
                              "Text files (*.txt);;All files (*)");
    if (roster.isEmpty()) return;
    random_.SeedFromClock(clock_);
    const StudentDataReport report = CreateStudentDataFiles(
        QFile::encodeName(roster).toStdString(), random_, ClockTextsAt(clock_.Seconds()).shortDate);
    const QString message = QString::fromLocal8Bit(report.message.c_str());
    // The files are ready: OK and Cancel, and either only closes the message.
    if (report.anyWritten) {
        dialogs_.MessageBoxOkCancel(this, message, Q(report.title), MessageIcon::Information);
    } else {
        dialogs_.MessageBox(this, message, Q(report.title));
    }
}
