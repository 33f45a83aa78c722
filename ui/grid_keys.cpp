#include "ui/grid_keys.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

#include "ui/window_fit.h"

namespace {

bool CanTakeFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled();
}

// Shows the whole box in the nearest scrolling area that holds it.
void ShowBox(QWidget* box) {
    for (QWidget* parent = box->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent)) {
            ScrollIntoView(area, box);
            return;
        }
    }
}

}  // namespace

GridKeys::GridKeys(std::vector<std::vector<QWidget*>> boxes, QObject* parent)
    : QObject(parent), boxes_(std::move(boxes)) {
    for (const auto& row : boxes_) {
        for (QWidget* box : row) box->installEventFilter(this);
    }
}

bool GridKeys::IsBox(const QWidget* widget) const {
    for (const auto& row : boxes_) {
        for (const QWidget* box : row) {
            if (box == widget) return true;
        }
    }
    return false;
}

QWidget* GridKeys::Next(int row, int column, int rowStep, int columnStep) const {
    const int rows = static_cast<int>(boxes_.size());
    const int columns = rows ? static_cast<int>(boxes_.front().size()) : 0;
    for (row += rowStep, column += columnStep; row >= 0 && row < rows && column >= 0 && column < columns;
         row += rowStep, column += columnStep) {
        if (CanTakeFocus(boxes_[row][column])) return boxes_[row][column];
    }
    return nullptr;
}

QWidget* GridKeys::OutsideAfter(QWidget* box, bool forward) const {
    // The focus chain is a ring, so the walk ends when it is back at the box.
    for (QWidget* widget = forward ? box->nextInFocusChain() : box->previousInFocusChain();
         widget && widget != box;
         widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (!IsBox(widget) && widget->window() == box->window() &&
            (widget->focusPolicy() & Qt::TabFocus) && CanTakeFocus(widget))
            return widget;
    }
    return nullptr;
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!box || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;

    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (QWidget* outside = OutsideAfter(box, forward))
            outside->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    int rowStep = 0;
    int columnStep = 0;
    switch (key->key()) {
    case Qt::Key_Up:
        rowStep = -1;
        break;
    case Qt::Key_Down:
        rowStep = 1;
        break;
    case Qt::Key_Left:
        columnStep = -1;
        break;
    case Qt::Key_Right:
        columnStep = 1;
        break;
    default:
        return false;
    }
    for (int row = 0; row < static_cast<int>(boxes_.size()); ++row) {
        for (int column = 0; column < static_cast<int>(boxes_[row].size()); ++column) {
            if (boxes_[row][column] != box) continue;
            // At the table's edge the focus stays where it is.
            // Scrolled first: a scrolling window around the table then
            // follows the focus to where the box has come to lie.
            if (QWidget* next = Next(row, column, rowStep, columnStep)) {
                ShowBox(next);
                next->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return false;
}
