#include "ui/closing_notice_window.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

ClosingNoticeWindow::ClosingNoticeWindow(ProgramWindows& program)
    : InformationWindow(program, "Closing notice") {
    setFixedSize(Twips(0, 0, 9000, 5400).size());
    SetColours(this, QColor(255, 255, 225), Qt::black);

    picture_ = MakeLabel(this, "Image1", QString(), Twips(360, 360, 3000, 2250));
    picture_->setPixmap(ClosingPicture());
    picture_->setAccessibleName("A ladybird beside a probit line");

    const std::vector<std::string> texts = ClosingNoticeTexts(program.clock.LocalTime().tm_year + 1900);
    // Title, version and copyright beside the picture; the notes below it.
    const QRect places[] = {Twips(3600, 360, 5040, 900), Twips(3600, 1320, 5040, 600),
                            Twips(3600, 1980, 5040, 600), Twips(360, 2760, 8280, 900),
                            Twips(360, 3720, 8280, 480)};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QByteArray name = QByteArray("Label") + QByteArray::number(static_cast<int>(i) + 1);
        QLabel* label = MakeLabel(this, name.constData(), QString::fromStdString(texts[i]), places[i]);
        label->setWordWrap(true);
        SetFont(label, i == 0 ? "Times New Roman" : "Arial", i == 0 ? 18 : 10, i == 0 || i == 4);
        if (i == 0) label->setStyleSheet("color: rgb(0, 0, 128)");
        notices_.push_back(label);
    }

    okButton_ = MakeButton(this, "Command1", "OK", "OK", Twips(3600, 4440, 1800, 540));
    connect(okButton_, &QPushButton::clicked, this,
            [this] { navigator_.Go(this, WindowKey::Dedication); });
    okButton_->setFocus();
}
