#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <QString>

#include "ui/dialogs.h"

// Texts in test messages as text, not as arrays of characters.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Answers the windows' dialogs from a script. Each expected dialog is queued
// with its answer before the action that opens it; a dialog that opens with
// nothing queued for it fails the test, and so does a queued dialog that never
// opens.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind {
        OpenFile,
        OpenFiles,
        SaveFile,
        InputBox,
        MessageBox,
        Question,
        TableColumns,
        ChooseItems
    };

    struct Shown {
        Kind kind;
        QString text;   // prompt or message
        QString title;  // title, or a file dialog's caption
        // An input box's default text, a save dialog's suggested path, or the
        // folder a dialog opening several files starts in.
        QString defaultText;
        MessageIcon icon = MessageIcon::Information;
        bool okAndCancel = false;  // a message box with OK and Cancel, not OK alone
    };

    ~ScriptedDialogs() override {
        EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected dialog(s) never opened";
    }

    void ExpectOpenFile(const QString& answer) { expected_.push_back({Kind::OpenFile, answer}); }
    // The files chosen at once, each a path; none for a cancelled dialog.
    void ExpectOpenFiles(const QStringList& answer) {
        expected_.push_back({Kind::OpenFiles, answer.join(QChar('\n'))});
    }
    void ExpectSaveFile(const QString& answer) { expected_.push_back({Kind::SaveFile, answer}); }
    void ExpectInputBox(std::optional<QString> answer) { expected_.push_back({Kind::InputBox, answer}); }
    void ExpectMessageBox() { expected_.push_back({Kind::MessageBox, QString()}); }
    void ExpectQuestion(bool yes) {
        expected_.push_back({Kind::Question, yes ? QString("Yes") : QString()});
    }
    // The column dialog, answered by what the user does in it: a change of
    // the table's columns, and true for "Read the datasets".
    void ExpectTableColumns(std::function<bool(TableImportLogic&)> answer) {
        expected_.push_back({Kind::TableColumns, QString()});
        tableAnswers_.push_back(std::move(answer));
    }
    // A list to choose from, answered by the indices chosen (none: cancelled).
    void ExpectChooseItems(std::vector<int> chosen) {
        expected_.push_back({Kind::ChooseItems, QString()});
        chosenItems_.push_back(std::move(chosen));
    }

    const std::vector<Shown>& shown() const { return shown_; }
    bool AllAnswered() const { return expected_.empty(); }

    QString OpenFileName(QWidget*, const QString& caption, const QString& filter) override {
        return Next(Kind::OpenFile, {Kind::OpenFile, filter, caption, {}}).value_or(QString());
    }
    QStringList OpenFileNames(QWidget*, const QString& caption, const QString& filter,
                              const QString& folder) override {
        const QString answer =
            Next(Kind::OpenFiles, {Kind::OpenFiles, filter, caption, folder}).value_or(QString());
        return answer.isEmpty() ? QStringList() : answer.split(QChar('\n'));
    }
    QString SaveFileName(QWidget*, const QString& caption, const QString& filter,
                         const QString& suggestedPath) override {
        return Next(Kind::SaveFile, {Kind::SaveFile, filter, caption, suggestedPath})
            .value_or(QString());
    }
    std::optional<QString> InputBox(QWidget*, const QString& prompt, const QString& title,
                                    const QString& defaultText) override {
        return Next(Kind::InputBox, {Kind::InputBox, prompt, title, defaultText});
    }
    void MessageBox(QWidget*, const QString& text, const QString& title, MessageIcon icon) override {
        Next(Kind::MessageBox, {Kind::MessageBox, text, title, {}, icon});
    }
    void MessageBoxOkCancel(QWidget*, const QString& text, const QString& title,
                            MessageIcon icon) override {
        Next(Kind::MessageBox, {Kind::MessageBox, text, title, {}, icon, true});
    }
    bool Question(QWidget*, const QString& text, const QString& title) override {
        return !Next(Kind::Question, {Kind::Question, text, title, {}}).value_or(QString()).isEmpty();
    }
    bool TableColumns(QWidget*, TableImportLogic& table) override {
        if (!Next(Kind::TableColumns, {Kind::TableColumns, {}, "Columns of a table", {}})) return false;
        auto answer = std::move(tableAnswers_.front());
        tableAnswers_.pop_front();
        return answer(table);
    }
    std::vector<int> ChooseItems(QWidget*, const QString& prompt, const QString& title,
                                 const QStringList& items, int most) override {
        if (!Next(Kind::ChooseItems, {Kind::ChooseItems, prompt, title, items.join('\n')})) return {};
        std::vector<int> chosen = std::move(chosenItems_.front());
        chosenItems_.pop_front();
        EXPECT_LE(static_cast<int>(chosen.size()), most);
        return chosen;
    }

private:
    struct Expected {
        Kind kind;
        std::optional<QString> answer;
    };

    static const char* Name(Kind kind) {
        switch (kind) {
        case Kind::OpenFile:
            return "file-open dialog";
        case Kind::OpenFiles:
            return "dialog opening several files";
        case Kind::SaveFile:
            return "save dialog";
        case Kind::InputBox:
            return "input box";
        case Kind::MessageBox:
            return "message box";
        case Kind::Question:
            return "question";
        case Kind::TableColumns:
            return "column dialog";
        case Kind::ChooseItems:
            return "list to choose from";
        }
        return "dialog";
    }

    std::optional<QString> Next(Kind kind, Shown shown) {
        shown.kind = kind;
        shown_.push_back(shown);
        if (expected_.empty() || expected_.front().kind != kind) {
            ADD_FAILURE() << "unexpected " << Name(kind) << ": \"" << shown.title.toStdString() << "\" "
                          << shown.text.toStdString();
            return std::nullopt;  // as if cancelled
        }
        const std::optional<QString> answer = expected_.front().answer;
        expected_.pop_front();
        return answer;
    }

    std::deque<Expected> expected_;
    std::deque<std::function<bool(TableImportLogic&)>> tableAnswers_;
    std::deque<std::vector<int>> chosenItems_;
    std::vector<Shown> shown_;
};
