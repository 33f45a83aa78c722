#include "ui/how_to_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/information_controls.h"
#include "ui/window_layout.h"

HowToWindow::HowToWindow(ProgramWindows& program) : InformationWindow(program, "How to") {
    setFixedSize(Twips(kHowToWindowSize).size());

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(Control(HowToControl::Text).objectName);
    text_->setAccessibleName(Control(HowToControl::Text).accessibleName);
    text_->setGeometry(Twips(PlaceOf(HowToControl::Text)));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetFont(text_, "Times New Roman", 15.75, false);
    text_->setPlainText(QString::fromStdString(HowToText()));

    backButton_ = ButtonOf(this, HowToControl::BackToMainWindow);
    connect(backButton_, &QPushButton::clicked, this, &HowToWindow::BackToMainWindow);
    backButton_->setFocus();
}
