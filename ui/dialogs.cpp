#include "ui/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "core/message_text.h"

QString QtDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QStringList QtDialogs::OpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                     const QString& folder) {
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& suggestedPath) {
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

namespace {

// An input box whose text is not selected when it shows (the plain one
// selects it all), with the cursor at its end.
class CursorAfterTextDialog : public QInputDialog {
public:
    using QInputDialog::QInputDialog;

    void setVisible(bool visible) override {
        QInputDialog::setVisible(visible);
        if (!visible) return;
        if (auto* edit = findChild<QLineEdit*>()) {
            edit->deselect();
            edit->end(false);
        }
    }
};

}  // namespace

std::optional<QString> QtDialogs::InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                           const QString& defaultText) {
    CursorAfterTextDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void QtDialogs::MessageBox(QWidget* parent, const QString& text, const QString& title,
                           MessageIcon icon) {
    if (icon == MessageIcon::Warning) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    } else {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }
}

bool QtDialogs::Question(QWidget* parent, const QString& text, const QString& title) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogs::MessageBoxOkCancel(QWidget* parent, const QString& text, const QString& title,
                                   MessageIcon icon) {
    const auto buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (icon == MessageIcon::Warning) {
        QMessageBox::warning(parent, title, text, buttons, QMessageBox::Ok);
    } else {
        QMessageBox::information(parent, title, text, buttons, QMessageBox::Ok);
    }
}

QString QuotedInMessage(const QString& text) {
    return QString::fromStdString(Quoted(text.toStdString(), kWholeText));
}
