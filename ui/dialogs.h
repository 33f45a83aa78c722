#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

class QWidget;
class TableImportLogic;

// A path or name in a message, quoted as every message of the program quotes
// one: in single quotes, whole, a control character in it shown as \xHH.
QString QuotedInMessage(const QString& text);

// The icon of a message box: information, or a warning that something has to
// be put right.
enum class MessageIcon { Information, Warning };

// The modal dialogs the windows open: every window asks through this one
// interface, so that tests can answer them without a person.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Full path of the file chosen for opening; empty when cancelled. The
    // filter, when given, is a file-type list such as "Text files (*.txt)".
    virtual QString OpenFileName(QWidget* parent, const QString& caption = {},
                                 const QString& filter = {}) = 0;

    // Full paths of the files chosen for opening, several at once; empty
    // when cancelled. The dialog opens in `folder` when one is given.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& caption = {},
                                      const QString& filter = {}, const QString& folder = {}) = 0;

    // Full path of the file chosen for saving; empty when cancelled. Choosing
    // a file that exists asks before it is replaced. The suggested path, when
    // given, is the folder and name the dialog opens with.
    virtual QString SaveFileName(QWidget* parent, const QString& caption = {},
                                 const QString& filter = {}, const QString& suggestedPath = {}) = 0;

    // The edited text of an input box; nothing when cancelled. The box opens
    // with the cursor after the default text and nothing selected, so that
    // the first key typed continues the text instead of replacing it.
    virtual std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;

    // A message box with an OK button.
    virtual void MessageBox(QWidget* parent, const QString& text, const QString& title,
                            MessageIcon icon = MessageIcon::Information) = 0;

    // A question with Yes and No buttons; true for Yes.
    virtual bool Question(QWidget* parent, const QString& text, const QString& title) = 0;

    // The dialog "Columns of a table" (TableColumnsDialog): the user maps
    // the table's columns to their roles, which changes `table`; true when
    // the datasets are to be read, false when cancelled.
    virtual bool TableColumns(QWidget* parent, TableImportLogic& table) = 0;

    // A list to choose from, at most `most` of its items: the indices chosen,
    // in the list's order; none when cancelled.
    virtual std::vector<int> ChooseItems(QWidget* parent, const QString& prompt, const QString& title,
                                         const QStringList& items, int most) = 0;

    // A message box with OK and Cancel whose answer is not used: either
    // button only closes it (a refused typed value, the student data files
    // being ready).
    virtual void MessageBoxOkCancel(QWidget* parent, const QString& text, const QString& title,
                                    MessageIcon icon = MessageIcon::Warning) {
        MessageBox(parent, text, title, icon);
    }
};

// The dialogs of the desktop, through Qt.
class QtDialogs : public Dialogs {
public:
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& folder) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suggestedPath) override;
    std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void MessageBox(QWidget* parent, const QString& text, const QString& title,
                    MessageIcon icon) override;
    bool Question(QWidget* parent, const QString& text, const QString& title) override;
    bool TableColumns(QWidget* parent, TableImportLogic& table) override;
    std::vector<int> ChooseItems(QWidget* parent, const QString& prompt, const QString& title,
                                 const QStringList& items, int most) override;
    void MessageBoxOkCancel(QWidget* parent, const QString& text, const QString& title,
                            MessageIcon icon) override;
};
