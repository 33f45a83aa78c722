#include "ui/how_to_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/window_layout.h"

HowToWindow::HowToWindow(ProgramWindows& program) : InformationWindow(program, "How to") {
    setFixedSize(Twips(0, 0, 9600, 7200).size());

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtHowTo");
    text_->setAccessibleName("How to use the program");
    text_->setGeometry(Twips(240, 240, 9120, 5880));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetFont(text_, "Times New Roman", 15.75, false);
    text_->setPlainText(QString::fromStdString(HowToText()));

    backButton_ = MakeButton(this, "Command1", "Back to the main form", "Back to the main form",
                             Twips(3300, 6360, 3000, 540));
    connect(backButton_, &QPushButton::clicked, this, &HowToWindow::BackToMainWindow);
    backButton_->setFocus();
}
