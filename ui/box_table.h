#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>

// A table of boxes as the program's windows draw them: each cell looks like a
// box to type into, a little inset in its cell so that the window shows
// between the boxes, with the colours of its own. The window writes the texts
// that the presentation layer gives it into the model; the view shows them.

// The texts of the table. Each cell has a name for a screen reader ("Dose,
// row 3"), which reads its text as the description; an editable table reports
// each change the user types, while the window's own writes are no edits.
class BoxTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BoxTableModel(int rows, int columns, bool editable, QObject* parent);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString Text(int row, int column) const;
    // The window's own write: not reported as an edit.
    void SetText(int row, int column, const QString& text);
    void SetSpokenName(int row, int column, const QString& name);
    void SetColours(int row, int column, const QColor& background, const QColor& text);
    void SetCellEnabled(int row, int column, bool enabled);
    // Heads the rows ("C", "1", ...) for a view that shows them.
    void SetRowHeadings(const QStringList& headings);

signals:
    // The user changed the cell's text, key by key.
    void edited(int row, int column);

private:
    struct Cell {
        QString text;
        QString spokenName;
        QColor background;  // invalid: the view's own
        QColor foreground;
        bool enabled = true;
    };
    Cell& At(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    const Cell& At(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }

    int rows_;
    int columns_;
    bool editable_;
    std::vector<Cell> cells_;
    QStringList rowHeadings_;
};

// Where the boxes of a table lie, in pixels: each column's box from the
// view's left edge, the rows `rowPitch` apart with boxes `boxHeight` high.
struct BoxColumn {
    int left;
    int width;
};
struct BoxLayout {
    std::vector<BoxColumn> columns;
    int rowPitch;
    int boxHeight;
    // Room for the row headings left of the boxes (0: none).
    int headingWidth = 0;
    int headingTextWidth = 0;
};

// The view of a table of boxes. The arrow keys move from box to box, passing
// over hidden rows and disabled boxes. Tab either leaves the table at once, so
// that the table is one step of the window's Tab order, or (`tabThrough`)
// runs from box to box row by row and leaves the table past its last shown
// box, as a grid of boxes to type into does; Shift+Tab the same way back.
// Enter reports `enterPressed`, also while a box is being edited.
class BoxTableView : public QTableView {
    Q_OBJECT
public:
    BoxTableView(BoxTableModel* model, const BoxLayout& layout, bool tabThrough, QWidget* parent);

    BoxTableModel* Model() const { return model_; }
    // Rows 0 to lastRow shown, the others hidden. A view that fits its rows
    // (FitHeightToRows) takes their height.
    void ShowRowsUpTo(int lastRow);
    void FitHeightToRows(bool fit) { fitHeight_ = fit; }
    // Gives the box the keyboard focus; an editable box opens for typing,
    // with the cursor after its text or the whole text selected.
    enum class BoxText { CursorAtEnd, Selected };
    void FocusBox(int row, int column, BoxText text);
    // The box where the user is typing, or null.
    QWidget* Editor() const;
    // Where the box of the cell is drawn, in the viewport.
    QRect BoxRect(const QModelIndex& index) const;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The current box is the first (or last) the keyboard can reach.
    bool AtEdge(bool forward) const;

    BoxTableModel* model_;
    BoxLayout layout_;
    bool tabThrough_;
    bool fitHeight_ = false;
};
