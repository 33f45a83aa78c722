/*
 * Shows the how-to text in a read-only box, with a button that leads back to the main window. The
 * text is set once, during construction.
 */
#include "ui/howto.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/window_layout.h"

Howto::Howto(ProgramWindows& program) : InformationWindow(program, "How to") {
    setFixedSize(Twips(0, 0, 9600, 7200).size());

    txtHowTo = new QPlainTextEdit(this);
    txtHowTo->setObjectName("txtHowTo");
    txtHowTo->setAccessibleName("How to use the program");
    txtHowTo->setGeometry(Twips(240, 240, 9120, 5880));
    txtHowTo->setReadOnly(true);
    txtHowTo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetFont(txtHowTo, "Times New Roman", 15.75, false);
    txtHowTo->setPlainText(QString::fromStdString(HowToText()));

    Command1 = MakeButton(this, "Command1", "Back to the main form", "Back to the main form",
                          Twips(3300, 6360, 3000, 540));
    connect(Command1, &QPushButton::clicked, this, &Howto::BackToMainWindow);
    // Puts the focus on the button, not on the text box, which was created first.
    Command1->setFocus();
}
