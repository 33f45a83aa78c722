#include "ui/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

QString QtDialogs::OpenFileName(QWidget* parent) { return QFileDialog::getOpenFileName(parent); }

QString QtDialogs::SaveFileName(QWidget* parent) { return QFileDialog::getSaveFileName(parent); }

std::optional<QString> QtDialogs::InputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    if (!accepted) return std::nullopt;
    return text;
}

void QtDialogs::MessageBox(QWidget* parent, const QString& text, const QString& title,
                           MessageIcon icon) {
    if (icon == MessageIcon::Warning) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    } else {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }
}
