#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/message_text.h"
#include "ui/table_columns_dialog.h"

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

    // The base call has to come first: it is what selects the text, so deselecting before it would
    // be undone. Placing the cursor only matters on showing, hence the early return on hiding.
    void setVisible(bool visible) override {
        QInputDialog::setVisible(visible);
        if (!visible) return;
        if (auto* edit = findChild<QLineEdit*>()) {
            edit->deselect();
            // False moves the cursor without marking text: after a default of "12", typing 5 gives
            // "125".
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
    // Yes is the default button, so Enter answers true; any answer other than Yes gives false.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtDialogs::TableColumns(QWidget* parent, TableImportLogic& table) {
    TableColumnsDialog dialog(table, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::vector<int> QtDialogs::ChooseItems(QWidget* parent, const QString& prompt, const QString& title,
                                        const QStringList& items, int most) {
    QDialog dialog(parent);
    dialog.setObjectName("dlgChooseItems");
    dialog.setWindowTitle(title);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("lstItems");
    list->setAccessibleName(title);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->addItems(items);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    auto* count = new QLabel(&dialog);
    const auto chosen = [list] { return static_cast<int>(list->selectedItems().size()); };
    const auto show = [=] {
        const int n = chosen();
        count->setText(QString("%1 of at most %2 chosen").arg(n).arg(most));
        ok->setEnabled(n > 0 && n <= most);
    };
    QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, show);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    layout->addWidget(count);
    layout->addWidget(buttons);
    show();
    dialog.resize(420, 480);
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<int> indices;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected()) indices.push_back(i);
    }
    return indices;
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
