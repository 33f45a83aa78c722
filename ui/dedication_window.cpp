#include "ui/dedication_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "teaching/information_texts.h"
#include "ui/information_controls.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

DedicationWindow::DedicationWindow(ProgramWindows& program) : navigator_(program.navigator) {
    setWindowTitle("Dedication");
    setAccessibleName("Dedication");
    setFixedSize(Twips(kDedicationWindowSize).size());
    SetColours(this, QColor(255, 248, 235), Qt::black);

    const QPixmap picture = DedicationPicture();
    picture_ = MakeLabel(this, Control(DedicationControl::Picture), QRect());
    picture_->setPixmap(picture);
    // Centred, an eighth of the free height from the top.
    picture_->setGeometry((width() - picture.width()) / 2, (height() - picture.height()) / 8,
                          picture.width(), picture.height());

    // The button's caption is drawn by a label inside it, so a long saying wraps.
    endButton_ = new QPushButton(this);
    endButton_->setObjectName(Control(DedicationControl::Saying).objectName);
    endButton_->setAutoDefault(true);
    SetColours(endButton_, kYellow, Qt::black);
    QPalette yellow = endButton_->palette();
    yellow.setColor(QPalette::Button, kYellow);
    endButton_->setPalette(yellow);
    saying_ = new QLabel(endButton_);
    saying_->setObjectName("lblQuotation");
    saying_->setWordWrap(true);
    saying_->setAlignment(Qt::AlignCenter);
    saying_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetFont(saying_, "Times New Roman", 20.25, false);
    auto* layout = new QVBoxLayout(endButton_);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(saying_);

    // The saying: seeded with the second of the minute, one draw.
    program.random.Seed(static_cast<std::uint32_t>(program.clock.LocalTime().tm_sec));
    const int number = DedicationQuotationNumber(program.random.Next());
    const QString quotation = QString::fromStdString(DedicationQuotations()[number - 1]);
    saying_->setText(quotation);
    endButton_->setAccessibleName(quotation);

    const int buttonWidth = width() - 80;
    const int buttonHeight = saying_->heightForWidth(buttonWidth - 24) + 16;
    endButton_->setGeometry((width() - buttonWidth) / 2,
                            picture_->geometry().bottom() + 1 + TwipsToPixels(kDedicationSayingGap),
                            buttonWidth, buttonHeight);
    connect(endButton_, &QPushButton::clicked, this, [this] { navigator_.EndProgram(); });
    endButton_->setFocus();
}

void DedicationWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    navigator_.EndProgram();
}
