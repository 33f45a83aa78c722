#include "ui/closing_notice_window.h"

#include <QLabel>
#include <QPushButton>

#include "teaching/information_texts.h"
#include "ui/information_controls.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

ClosingNoticeWindow::ClosingNoticeWindow(ProgramWindows& program)
    : InformationWindow(program, "Closing notice") {
    setFixedSize(Twips(kClosingWindowSize).size());
    SetColours(this, QColor(255, 255, 225), Qt::black);

    picture_ = LabelOf(this, ClosingControl::Picture);
    picture_->setPixmap(ClosingPicture());

    const std::vector<std::string> texts = ClosingNoticeTexts(program.clock.LocalTime().tm_year + 1900);
    const ClosingControl notices[] = {ClosingControl::Title, ClosingControl::Version,
                                      ClosingControl::Copyright, ClosingControl::Caution,
                                      ClosingControl::HowToLeave};
    static_assert(std::size(notices) == 5);
    for (std::size_t i = 0; i < texts.size() && i < std::size(notices); ++i) {
        QLabel* label = LabelOf(this, notices[i]);
        label->setText(QString::fromStdString(texts[i]));
        label->setWordWrap(true);
        SetFont(label, i == 0 ? "Times New Roman" : "Arial", i == 0 ? 18 : 10, i == 0 || i == 4);
        if (i == 0) label->setStyleSheet("color: rgb(0, 0, 128)");
        notices_.push_back(label);
    }

    okButton_ = ButtonOf(this, ClosingControl::Ok);
    connect(okButton_, &QPushButton::clicked, this,
            [this] { navigator_.Go(this, WindowKey::Dedication); });
    okButton_->setFocus();
}
