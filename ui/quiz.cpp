/*
 * Shows the quiz as one centred picture, with a button that leads back to the main window. As a
 * pixmap holds no words that a screen reader could speak, the same questions, choices and answers
 * are put together as text and attached to the picture's label.
 */
#include "ui/quiz.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/pictures.h"
#include "ui/window_layout.h"

namespace {

// The quiz as text, for those who hear the window rather than see it.
QString QuizAsText() {
    QString text;
    const std::vector<QuizQuestion>& questions = QuizQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Numbers start at 1 for the reader. The question goes in last, so a percent sign in its
        // text is not taken for a place marker.
        text += QString("%1. %2").arg(i + 1).arg(QString::fromStdString(questions[i].question));
        for (std::size_t c = 0; c < questions[i].choices.size(); ++c) {
            // Choices are lettered from their index: c = 0 gives "(a)", c = 2 gives "(c)".
            text += QString(" (%1) %2")
                        .arg(QChar('a' + static_cast<int>(c)))
                        .arg(QString::fromStdString(questions[i].choices[c]));
        }
        text += "\n";
    }
    return text + QString::fromStdString(QuizAnswers());
}

}  // namespace

Quiz::Quiz(ProgramWindows& program) : InformationWindow(program, "Quiz") {
    setFixedSize(Twips(0, 0, 11700, 8400).size());
    const QPixmap picture = QuizPicture();
    // Made with an empty rectangle, because its place depends on the picture's size.
    Image1 = MakeLabel(this, "Image1", QString(), QRect());
    Image1->setPixmap(picture);
    Image1->setAccessibleName("Quiz on probit analysis");
    Image1->setAccessibleDescription(QuizAsText());
    // Centred, 400 twips above the middle.
    Image1->setGeometry((width() - picture.width()) / 2,
                        (height() - picture.height()) / 2 - TwipsToPixels(400), picture.width(),
                        picture.height());

    Command1 = MakeButton(this, "Command1", "Back to the mainform", "Back to the mainform",
                          Twips(4350, 7620, 3000, 540));
    connect(Command1, &QPushButton::clicked, this, &Quiz::BackToMainWindow);
    Command1->setFocus();
}
