#include "ui/references_window.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/information_controls.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

ReferencesWindow::ReferencesWindow(ProgramWindows& program) : InformationWindow(program, "References") {
    const int width = TwipsToPixels(kReferencesWidth);
    resize(width, 0);
    title_ = LabelOf(this, ReferencesControl::Title);
    title_->setAlignment(Qt::AlignCenter);
    SetFont(title_, "Times New Roman", 18, true);

    // The citation of this program carries the year it is used in.
    const ReferenceTexts texts = References(program.clock.LocalTime().tm_year + 1900);
    using enum ReferencesControl;
    const struct {
        QLabel*& label;
        ReferencesControl role;
        const std::string& text;
    } references[] = {
        {programReference_, ThisProgram, texts.program},
        {probitTextbook_, ProbitTextbook, texts.probitTextbook},
        {programmingTextbook_, ProgrammingTextbook, texts.programmingTextbook},
        {exampleDataSource_, ExampleDataSource, texts.exampleDataSource},
        {exampleDataNote_, ExampleDataNote, texts.exampleDataNote},
        {ratioTest_, RatioTest, texts.ratioTest},
        {lineTests_, LineTests, texts.lineTests},
        {multipleTests_, MultipleTests, texts.multipleTests},
    };
    // One under the other, each as high as its text.
    int top = TwipsToPixels(kReferencesTop);
    for (const auto& reference : references) {
        reference.label = LabelOf(this, reference.role);
        reference.label->setText(QString::fromStdString(reference.text));
        reference.label->setWordWrap(true);
        reference.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        reference.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        SetFont(reference.label, "Times New Roman", 13.5, false);
        const int height = reference.label->heightForWidth(reference.label->width());
        reference.label->setGeometry(reference.label->x(), top, reference.label->width(), height);
        top += height + TwipsToPixels(kReferenceGap);
    }

    // The two buttons side by side in the middle, below the references.
    top += TwipsToPixels(kReferenceGap);
    backButton_ = ButtonOf(this, BackToMainWindow);
    quitButton_ = ButtonOf(this, Quit);
    for (QPushButton* button : {backButton_, quitButton_}) button->move(button->x(), top);
    setFixedSize(width, backButton_->geometry().bottom() + 1 + TwipsToPixels(kReferencesBottomMargin));
    connect(backButton_, &QPushButton::clicked, this, &ReferencesWindow::BackToMainWindow);
    connect(quitButton_, &QPushButton::clicked, this,
            [this] { navigator_.Go(this, WindowKey::ClosingNotice); });
    backButton_->setFocus();
}
