/*
 * Builds a window with a picture above a wide button that carries one saying drawn by chance. The
 * order in the constructor matters: the saying and its font must be set before the button's height
 * can be measured, and the picture must be placed before the button can go below it. The draw
 * reseeds the random generator that the program's windows share. A click and the closing of the
 * window both end in the navigator's EndProgram.
 */
#include "ui/vater.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "teaching/information_texts.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

Vater::Vater(ProgramWindows& program) : navigator_(program.navigator) {
    setWindowTitle("Dedication");
    setAccessibleName("Dedication");
    setFixedSize(Twips(0, 0, 13500, 8100).size());
    SetColours(this, QColor(255, 248, 235), Qt::black);

    const QPixmap picture = DedicationPicture();
    Image1 = MakeLabel(this, "Image1", QString(), QRect());
    Image1->setPixmap(picture);
    Image1->setAccessibleName(
        "An open book with a seedling under a rising sun: dedicated to the "
        "teachers who showed us the way");
    // Centred, an eighth of the free height from the top.
    Image1->setGeometry((width() - picture.width()) / 2, (height() - picture.height()) / 8,
                        picture.width(), picture.height());

    // The button's caption is drawn by a label inside it, so a long saying wraps.
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setAutoDefault(true);
    SetColours(Command1, kYellow, Qt::black);
    // SetColours leaves the Button role alone, and that role colours a button's face, so it is set
    // here as well.
    QPalette yellow = Command1->palette();
    yellow.setColor(QPalette::Button, kYellow);
    Command1->setPalette(yellow);
    lblQuotation = new QLabel(Command1);
    lblQuotation->setObjectName("lblQuotation");
    lblQuotation->setWordWrap(true);
    lblQuotation->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label to the button, so a click on the words counts as a click
    // on the button.
    lblQuotation->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetFont(lblQuotation, "Times New Roman", 20.25, false);
    auto* layout = new QVBoxLayout(Command1);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(lblQuotation);

    // The saying: seeded with the second of the minute, one draw.
    program.random.Seed(static_cast<std::uint32_t>(program.clock.LocalTime().tm_sec));
    // The sayings are numbered from 1, so number 1 takes the entry at index 0.
    const int number = DedicationQuotationNumber(program.random.Next());
    const QString quotation = QString::fromStdString(DedicationQuotations()[number - 1]);
    lblQuotation->setText(quotation);
    // The button has no text of its own, so without this name a screen reader would not get the
    // saying from it.
    Command1->setAccessibleName(quotation);

    const int buttonWidth = width() - 80;
    // The 24 is the layout's two side margins of 12. The 16 covers the margins of 6 above and
    // below and leaves 4 to spare: a text 60 high gives a button of 76.
    const int buttonHeight = lblQuotation->heightForWidth(buttonWidth - 24) + 16;
    Command1->setGeometry((width() - buttonWidth) / 2,
                          Image1->geometry().bottom() + 1 + TwipsToPixels(400), buttonWidth,
                          buttonHeight);
    connect(Command1, &QPushButton::clicked, this, [this] { navigator_.EndProgram(); });
    Command1->setFocus();
}

void Vater::closeEvent(QCloseEvent* event) {
    event->accept();
    navigator_.EndProgram();
}
