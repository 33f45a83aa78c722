#include "ui/box_table.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>

BoxTableModel::BoxTableModel(int rows, int columns, bool editable, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      columns_(columns),
      editable_(editable),
      cells_(static_cast<std::size_t>(rows * columns)) {}

int BoxTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int BoxTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant BoxTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Cell& cell = At(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text;
    case Qt::AccessibleTextRole:
        return cell.spokenName;
    case Qt::AccessibleDescriptionRole:
        // A table's cell has no value of its own for a screen reader: its
        // name says which box it is, its description what the box holds.
        return cell.text;
    case Qt::BackgroundRole:
        return cell.background.isValid() ? QVariant(cell.background) : QVariant();
    case Qt::ForegroundRole:
        return cell.foreground.isValid() ? QVariant(cell.foreground) : QVariant();
    default:
        return {};
    }
}

bool BoxTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Cell& cell = At(index.row(), index.column());
    const QString text = value.toString();
    if (text == cell.text) return true;
    cell.text = text;
    emit dataChanged(index, index);
    emit edited(index.row(), index.column());
    return true;
}

Qt::ItemFlags BoxTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !At(index.row(), index.column()).enabled) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | (editable_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant BoxTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical && section >= 0 && section < rowHeadings_.size())
        return rowHeadings_[section];
    return {};
}

QString BoxTableModel::Text(int row, int column) const {
    return At(row, column).text;
}

void BoxTableModel::SetText(int row, int column, const QString& text) {
    Cell& cell = At(row, column);
    if (cell.text == text) return;
    cell.text = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void BoxTableModel::SetSpokenName(int row, int column, const QString& name) {
    At(row, column).spokenName = name;
}

void BoxTableModel::SetColours(int row, int column, const QColor& background, const QColor& text) {
    Cell& cell = At(row, column);
    cell.background = background;
    cell.foreground = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void BoxTableModel::SetCellEnabled(int row, int column, bool enabled) {
    At(row, column).enabled = enabled;
}

void BoxTableModel::SetRowHeadings(const QStringList& headings) {
    rowHeadings_ = headings;
    emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

namespace {

// The palette of a box: the view's, with the cell's own colours in every
// group, as a box whose colours the program set has them.
QPalette BoxPalette(QPalette palette, const QModelIndex& index) {
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant text = index.data(Qt::ForegroundRole);
    if (background.isValid()) {
        palette.setColor(QPalette::Base, background.value<QColor>());
        palette.setColor(QPalette::Window, background.value<QColor>());
    }
    if (text.isValid()) {
        palette.setColor(QPalette::Text, text.value<QColor>());
        palette.setColor(QPalette::WindowText, text.value<QColor>());
    }
    return palette;
}

// Draws each cell as the program's boxes are drawn (a line edit's frame and
// text, at the box's place in its cell) and edits it in a line edit of the
// same place: what the user types is reported as each key is typed.
class BoxDelegate : public QStyledItemDelegate {
public:
    BoxDelegate(BoxTableView* view, const BoxLayout& layout)
        : QStyledItemDelegate(view), view_(view), layout_(layout) {}

    QRect BoxRect(const QRect& cell, const QModelIndex& index) const {
        return QRect(
            cell.topLeft(),
            QSize(layout_.columns[static_cast<std::size_t>(index.column())].width, layout_.boxHeight));
    }

    QLineEdit* Editor() const { return editor_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool active = widget && widget->isActiveWindow();
        QStyleOptionFrame frame;
        frame.direction = option.direction;
        frame.fontMetrics = option.fontMetrics;
        frame.rect = BoxRect(option.rect, index);
        frame.palette = BoxPalette(option.palette, index);
        frame.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled
                                           : active ? QPalette::Active
                                                    : QPalette::Inactive);
        frame.state = QStyle::State_Sunken;
        if (enabled) frame.state |= QStyle::State_Enabled;
        if (active) frame.state |= QStyle::State_Active;
        if (option.state & QStyle::State_HasFocus) frame.state |= QStyle::State_HasFocus;
        if (!(index.flags() & Qt::ItemIsEditable)) frame.state |= QStyle::State_ReadOnly;
        frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, widget);
        frame.midLineWidth = 0;
        frame.features = QStyleOptionFrame::None;
        painter->save();
        // A box whose colours the program set fills its whole place, corners included.
        if (index.data(Qt::BackgroundRole).isValid())
            painter->fillRect(frame.rect, frame.palette.brush(QPalette::Window));
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, widget);

        // The text where a line edit puts it: 2 pixels in from its contents,
        // centred in their height.
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &frame, widget);
        const QFontMetrics& metrics = option.fontMetrics;
        const int height = std::max(metrics.boundingRect(text).height(), metrics.height());
        const int top = contents.y() + (contents.height() - height + 1) / 2;
        painter->setClipRect(contents);
        painter->setFont(option.font);
        painter->setPen(frame.palette.color(QPalette::Text));
        painter->drawText(QPoint(contents.x() + 2, top + metrics.ascent()), text);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        editor->setPalette(BoxPalette(editor->palette(), index));
        if (index.data(Qt::BackgroundRole).isValid()) editor->setAutoFillBackground(true);
        // Each key typed is an edit of the data, as in a box of its own.
        connect(editor, &QLineEdit::textEdited, this,
                [this, editor] { emit const_cast<BoxDelegate*>(this)->commitData(editor); });
        editor_ = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Closed: no longer where the user types, though it goes only later.
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Written only when it differs: the typing's own change leaves the cursor where it is.
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        editor->setGeometry(BoxRect(option.rect, index));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                emit view_->enterPressed();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    BoxTableView* view_;
    BoxLayout layout_;
    mutable QPointer<QLineEdit> editor_;
};

// The headings of the rows, as plain labels centred left of the boxes.
class RowHeadings : public QHeaderView {
public:
    RowHeadings(const BoxLayout& layout, QWidget* parent)
        : QHeaderView(Qt::Vertical, parent), layout_(layout) {
        viewport()->setAutoFillBackground(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const QRect label(rect.x(), rect.y(), layout_.headingTextWidth, layout_.boxHeight);
        painter->save();
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(label, Qt::AlignCenter,
                          model()->headerData(logicalIndex, Qt::Vertical).toString());
        painter->restore();
    }

private:
    BoxLayout layout_;
};

}  // namespace

BoxTableView::BoxTableView(BoxTableModel* model, const BoxLayout& layout, bool tabThrough,
                           QWidget* parent)
    : QTableView(parent), model_(model), layout_(layout), tabThrough_(tabThrough) {
    setItemDelegate(new BoxDelegate(this, layout_));
    if (layout_.headingWidth > 0) setVerticalHeader(new RowHeadings(layout_, this));
    setModel(model_);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(tabThrough_);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The window shows between the boxes, as between boxes of their own.
    viewport()->setAutoFillBackground(false);
    setEditTriggers(model_->flags(model_->index(0, 0)) & Qt::ItemIsEditable
                        ? QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        : QAbstractItemView::NoEditTriggers);

    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int columns = static_cast<int>(layout_.columns.size());
    for (int column = 0; column < columns; ++column) {
        const BoxColumn& box = layout_.columns[static_cast<std::size_t>(column)];
        // Each cell reaches to the next box; the last is as wide as its box.
        const int width = column + 1 < columns
                              ? layout_.columns[static_cast<std::size_t>(column) + 1].left - box.left
                              : box.width;
        setColumnWidth(column, width);
    }
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(layout_.rowPitch);
    if (layout_.headingWidth > 0) {
        rows->setFixedWidth(layout_.headingWidth);
    } else {
        rows->hide();
    }
}

QWidget* BoxTableView::Editor() const {
    return static_cast<BoxDelegate*>(itemDelegate())->Editor();
}

QRect BoxTableView::BoxRect(const QModelIndex& index) const {
    return static_cast<BoxDelegate*>(itemDelegate())->BoxRect(visualRect(index), index);
}

void BoxTableView::ShowRowsUpTo(int lastRow) {
    for (int row = 0; row < model_->rowCount({}); ++row) setRowHidden(row, row > lastRow);
    if (fitHeight_) resize(width(), (lastRow + 1) * layout_.rowPitch);
}

void BoxTableView::FocusBox(int row, int column, BoxText text) {
    const QModelIndex box = model_->index(row, column);
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(box);
    scrollTo(box);
    if (!(box.flags() & Qt::ItemIsEditable)) return;
    if (!Editor()) edit(box);
    auto* line = qobject_cast<QLineEdit*>(Editor());
    if (!line) return;
    if (text == BoxText::Selected) {
        line->selectAll();
    } else {
        line->end(false);
    }
}

bool BoxTableView::AtEdge(bool forward) const {
    const int rows = model_->rowCount({});
    const int columns = model_->columnCount({});
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    const int step = forward ? 1 : -1;
    for (int cell = current.row() * columns + current.column() + step;
         cell >= 0 && cell < rows * columns; cell += step) {
        const int row = cell / columns;
        if (!isRowHidden(row) && (model_->index(row, cell % columns).flags() & Qt::ItemIsEnabled))
            return false;
    }
    return true;
}

void BoxTableView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool BoxTableView::focusNextPrevChild(bool next) {
    if (tabThrough_ && !AtEdge(next)) return QTableView::focusNextPrevChild(next);
    // Past the last box (or before the first) the focus leaves the table.
    return QWidget::focusNextPrevChild(next);
}

void BoxTableView::focusInEvent(QFocusEvent* event) {
    // Tab comes in on the first box, Shift+Tab on the last, as through boxes of their own.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const bool forward = event->reason() == Qt::TabFocusReason;
        const int rows = model_->rowCount({});
        const int columns = model_->columnCount({});
        for (int i = 0; i < rows * columns; ++i) {
            const int cell = forward ? i : rows * columns - 1 - i;
            const QModelIndex box = model_->index(cell / columns, cell % columns);
            if (isRowHidden(box.row()) || !(box.flags() & Qt::ItemIsEnabled)) continue;
            setCurrentIndex(box);
            break;
        }
    }
    QTableView::focusInEvent(event);
}

void BoxTableView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    // A click on the box already current opens it too, as a click into a box does.
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid() && hit == before && (hit.flags() & Qt::ItemIsEditable) && !Editor()) edit(hit);
}

void BoxTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (tabThrough_ && (next || hint == QAbstractItemDelegate::EditPreviousItem) && AtEdge(next)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}
