#include "ui/quiz_window.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/information_controls.h"
#include "ui/pictures.h"
#include "ui/window_layout.h"

namespace {

// The quiz as text, for those who hear the window rather than see it.
QString QuizAsText() {
    QString text;
    const std::vector<QuizQuestion>& questions = QuizQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        text += QString("%1. %2").arg(i + 1).arg(QString::fromStdString(questions[i].question));
        for (std::size_t c = 0; c < questions[i].choices.size(); ++c) {
            text += QString(" (%1) %2")
                        .arg(QChar('a' + static_cast<int>(c)))
                        .arg(QString::fromStdString(questions[i].choices[c]));
        }
        text += "\n";
    }
    return text + QString::fromStdString(QuizAnswers());
}

}  // namespace

QuizWindow::QuizWindow(ProgramWindows& program) : InformationWindow(program, "Quiz") {
    setFixedSize(Twips(kQuizWindowSize).size());
    const QPixmap picture = QuizPicture();
    picture_ = LabelOf(this, QuizControl::Picture);
    picture_->setPixmap(picture);
    picture_->setAccessibleDescription(QuizAsText());
    // Centred, a little above the middle.
    picture_->setGeometry((width() - picture.width()) / 2,
                          (height() - picture.height()) / 2 - TwipsToPixels(kQuizPictureRaised),
                          picture.width(), picture.height());

    backButton_ = ButtonOf(this, QuizControl::BackToMainWindow);
    connect(backButton_, &QPushButton::clicked, this, &QuizWindow::BackToMainWindow);
    backButton_->setFocus();
}
