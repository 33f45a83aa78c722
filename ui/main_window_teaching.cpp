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
#include "ui/main_window.h"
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

void MainWindow::BuildTeachingControls() {
    // messages_, gridQuotation_, greeting_ and dateAndTime_ are read out by what they show;
    // their purpose is their description (kMainControls).
    messages_->setMargin(3);
    for (QLabel* clickable : {startUpPicture_, messages_, gridQuotation_}) {
        clickable->installEventFilter(this);
        clickable->setCursor(Qt::PointingHandCursor);
    }
    const QPixmap picture = BehappyPicture();
    startUpPicture_->setPixmap(picture);
    // Centred in the chart frame, 400 twips below the middle.
    startUpPicture_->setGeometry((chartFrame_->width() - picture.width()) / 2,
                                 (chartFrame_->height() - picture.height()) / 2 + TwipsToPixels(400),
                                 picture.width(), picture.height());

    quizButton_->setIcon(QuizIcon());
    quizButton_->setIconSize(QSize(32, 32));
    studentDataButton_->setIcon(StudentDataIcon());
    studentDataButton_->setIconSize(QSize(28, 28));
    studentDataButton_->setToolTip("Create a practice data file for each student of a class roster");

    dateAndTime_ = LabelOf(buttonFrame_, MainControl::DateAndTime);
    dateAndTime_->setAlignment(Qt::AlignCenter);
    dateAndTime_->setWordWrap(true);
    SetColours(dateAndTime_, kYellow, Qt::black);
    SetFont(dateAndTime_, "Arial", 12, true);

    sampleRoster_ = new QListWidget(buttonFrame_);
    sampleRoster_->setObjectName(Control(MainControl::SampleRoster).objectName);
    sampleRoster_->setAccessibleName(Control(MainControl::SampleRoster).accessibleName);
    sampleRoster_->setToolTip(
        "A class roster holds one student a line: the student number and the name. "
        "The red button writes a practice data file for each student.");
    sampleRoster_->setGeometry(Twips(PlaceOf(MainControl::SampleRoster)));
    for (const std::string& line : SampleRosterLines()) sampleRoster_->addItem(Q(line));

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(Control(MainControl::ClockTimer).objectName);
    warningTimer_ = new QTimer(this);
    warningTimer_->setObjectName(Control(MainControl::WarningTimer).objectName);

    connect(howToButton_, &QPushButton::clicked, this, &MainWindow::ShowHowTo);
    connect(quizButton_, &QPushButton::clicked, this, &MainWindow::ShowQuiz);
    connect(referencesButton_, &QPushButton::clicked, this, &MainWindow::ShowReferences);
    connect(studentDataButton_, &QPushButton::clicked, this, &MainWindow::CreateStudentData);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::TickClock);
    connect(warningTimer_, &QTimer::timeout, this, &MainWindow::BlinkGWarning);
}

void MainWindow::StartTeachingAids() {
    startUpPicture_->show();
    startUpPicture_->raise();

    random_.SeedFromClock(clock_);
    ShowMessage(Quotation(PickQuotation(random_)));
    // gridQuotation_ keeps its design caption until the number of doses is confirmed.

    random_.SeedFromClock(clock_);
    const Greeting greeting = GreetingFor(clock_.LocalTime().tm_hour, random_.Next());
    greeting_->setText(Q(greeting.text));
    // Set once, at the greeting's own size: a font is made only for the size shown.
    SetFont(greeting_, "Arial", greeting.fontSize, true);

    dateAndTime_->setText(Q(ClockTextsAt(clock_.Seconds()).generalDateTime));
    clockTimer_->start(500);
    warningTimer_->start(300);
}

void MainWindow::PictureOrQuotationClicked(QObject* clicked) {
    if (clicked == startUpPicture_) {
        startUpPicture_->hide();
        SetShown({controlRowLabel_, instructions_, greeting_, messages_}, true);
    } else if (clicked == messages_) {
        random_.SeedFromClock(clock_);
        messages_->setText(Quotation(PickQuotation(random_)));
    } else if (clicked == gridQuotation_) {
        random_.SeedFromClock(clock_);
        NewQuotationBelowGrid();
    }
}

void MainWindow::QuotationForDoseCount(bool room) {
    if (!room) {
        gridQuotation_->hide();
        return;
    }
    ShowQuotationBelowGrid();
    counters_.blinkCounter = kBlinkStopped;
}

void MainWindow::ShowQuotationBelowGrid() {
    const std::string quotation = PickQuotation(random_);
    gridQuotation_->setText(Quotation(quotation));
    SetPointSize(gridQuotation_, QuotationFontSize(quotation));
    gridQuotation_->show();
}

void MainWindow::NewQuotationBelowGrid() {
    gridQuotation_->setText(Quotation(PickQuotation(random_)));
}

void MainWindow::TickClock() {
    dateAndTime_->setText(Q(ClockTextsAt(clock_.Seconds()).generalDateTime));
    // While a data file's rows are loaded the prompt names the file and the
    // number of doses is not what to type next: neither blinks.
    const CueLook look = FileDataLoaded() ? CueLook::BlueOnYellow : DoseCountBlinkTick(counters_);
    for (QWidget* cue : {static_cast<QWidget*>(doseCountBox_), static_cast<QWidget*>(doseCountPrompt_)})
        SetCueLook(cue, look);
}

void MainWindow::BlinkGWarning() {
    const std::optional<CueLook> look =
        GWarningBlinkTick(counters_, session_.RunFit().line.gValue, gWarningBox_->isVisibleTo(this));
    if (!look) {
        // The warning went with the results it belonged to: both boxes look
        // as they did before it.
        if (gWarningBlinking_) {
            gWarningBox_->setPalette(gWarningResting_);
            ld90Box_->setPalette(ld90Resting_);
            gWarningBlinking_ = false;
        }
        return;
    }
    if (!gWarningBlinking_) {
        gWarningResting_ = gWarningBox_->palette();
        ld90Resting_ = ld90Box_->palette();
        gWarningBlinking_ = true;
    }
    SetCueLook(gWarningBox_, *look);
    SetCueLook(ld90Box_, *look);
}

void MainWindow::ShowHowTo() {
    navigator_.Go(this, WindowKey::HowTo);
}

void MainWindow::ShowQuiz() {
    navigator_.Go(this, WindowKey::Quiz);
}

void MainWindow::ShowReferences() {
    navigator_.Go(this, WindowKey::References);
}

void MainWindow::CreateStudentData() {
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
