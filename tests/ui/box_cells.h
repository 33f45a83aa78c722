#pragma once

#include <string>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/box_table.h"

// A box of a table of boxes (ui/box_table.h) as a user and a screen reader
// meet it: its text, whether it can be seen and reached, its name, the
// keyboard focus on it, and the line edit it opens for typing.
class BoxCell {
public:
    BoxCell(BoxTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    QModelIndex Index() const { return view_->model()->index(row_, column_); }
    QString Text() const { return Index().data().toString(); }
    bool IsVisible() const { return view_->isVisible() && !view_->isRowHidden(row_); }
    bool IsEnabled() const { return Index().flags() & Qt::ItemIsEnabled; }
    // What a screen reader is given: the name and description of the
    // table's accessible cell.
    QString AccessibleName() const { return Accessible(QAccessible::Name); }
    QString AccessibleDescription() const { return Accessible(QAccessible::Description); }
    // For the messages of a test: "Dose, row 3".
    std::string Name() const { return Index().data(Qt::AccessibleTextRole).toString().toStdString(); }

    // The line edit open on this box for typing, or null.
    QLineEdit* Editor() const {
        auto* editor = qobject_cast<QLineEdit*>(view_->Editor());
        return editor && view_->indexAt(editor->geometry().center()) == Index() ? editor : nullptr;
    }
    // The keyboard focus is on the box: the table's current box, or its line edit.
    bool HasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || view_->currentIndex() != Index()) return false;
        return focus == view_ || (focus == Editor() && focus != nullptr);
    }
    // The focus put on the box, as a click on it puts it there.
    void Focus() const {
        view_->setFocus(Qt::MouseFocusReason);
        view_->setCurrentIndex(Index());
    }
    // The box opened for typing (F2 where it is not open yet), its line edit.
    QLineEdit* Open() const {
        Focus();
        if (!Editor()) QTest::keyClick(view_, Qt::Key_F2);
        return Editor();
    }
    // Keys typed after the box's text.
    void Append(const QString& keys) const {
        QLineEdit* editor = Open();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, keys);
    }
    // The box's text replaced at once by the user, as a paste over it does.
    void Replace(const QString& text) const { view_->model()->setData(Index(), text, Qt::EditRole); }
    // Enter in the box: in its line edit while it is open.
    void Enter() const {
        if (QLineEdit* editor = Editor()) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(view_, Qt::Key_Return);
        }
    }
    // The box seen on the screen: where it is drawn, in global coordinates.
    QRect GlobalRect() const {
        const QRect box = view_->BoxRect(Index());
        return QRect(view_->viewport()->mapToGlobal(box.topLeft()), box.size());
    }

private:
    QString Accessible(QAccessible::Text which) const {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view_);
        if (!table || !table->tableInterface()) return {};
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row_, column_);
        return cell ? cell->text(which) : QString();
    }

    BoxTableView* view_;
    int row_;
    int column_;
};

// The box of the table that has the keyboard focus: its row and column, or
// (-1, -1) where the focus is not in the table.
inline std::pair<int, int> FocusedBox(BoxTableView* view) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != view && !view->isAncestorOf(focus))) return {-1, -1};
    return {view->currentIndex().row(), view->currentIndex().column()};
}
