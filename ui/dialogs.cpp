#include "ui/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

QString QtDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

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
