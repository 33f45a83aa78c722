#include "ui/references_window.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

ReferencesWindow::ReferencesWindow(ProgramWindows& program) : InformationWindow(program, "References") {
    // Wide enough that the eight references stand whole on a screen 720
    // pixels high.
    constexpr int kWidth = 14400;
    const QRect window = Twips(0, 0, kWidth, 0);
    resize(window.width(), 0);
    title_ = MakeLabel(this, "lblTitle", "References", Twips(240, 180, kWidth - 480, 600));
    title_->setAlignment(Qt::AlignCenter);
    SetFont(title_, "Times New Roman", 18, true);

    // The citation of this program carries the year it is used in.
    const ReferenceTexts texts = References(program.clock.LocalTime().tm_year + 1900);
    struct Reference {
        QLabel*& label;
        const char* name;
        const std::string& text;
    };
    const Reference references[] = {
        {programReference_, "Label1", texts.program},
        {probitTextbook_, "Label2", texts.probitTextbook},
        {programmingTextbook_, "Label3", texts.programmingTextbook},
        {exampleDataSource_, "Label4", texts.exampleDataSource},
        {exampleDataNote_, "Label5", texts.exampleDataNote},
        {ratioTest_, "Label6", texts.ratioTest},
        {lineTests_, "Label7", texts.lineTests},
        {multipleTests_, "Label8", texts.multipleTests},
    };
    // One under the other, each as high as its text.
    int top = TwipsToPixels(960);
    for (const Reference& reference : references) {
        reference.label = MakeLabel(this, reference.name, QString::fromStdString(reference.text),
                                    Twips(360, 0, kWidth - 720, 0));
        reference.label->setWordWrap(true);
        reference.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        reference.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        SetFont(reference.label, "Times New Roman", 13.5, false);
        const int height = reference.label->heightForWidth(reference.label->width());
        reference.label->setGeometry(reference.label->x(), top, reference.label->width(), height);
        top += height + TwipsToPixels(240);
    }

    top += TwipsToPixels(240);
    // The two buttons side by side in the middle.
    const int firstButton = kWidth / 2 - 180 - 2880;
    backButton_ = MakeButton(this, "Command1", "Back to main form", "Back to main form",
                             Twips(firstButton, 0, 2880, 540).translated(0, top));
    quitButton_ = MakeButton(this, "Command2", "Quit", "Quit",
                             Twips(firstButton + 3240, 0, 2880, 540).translated(0, top));
    setFixedSize(window.width(), backButton_->geometry().bottom() + 1 + TwipsToPixels(360));
    connect(backButton_, &QPushButton::clicked, this, &ReferencesWindow::BackToMainWindow);
    connect(quitButton_, &QPushButton::clicked, this,
            [this] { navigator_.Go(this, WindowKey::ClosingNotice); });
    backButton_->setFocus();
}
