#pragma once

#include <vector>

#include <QObject>

class QWidget;

// The keys of a table of boxes that the user reads: the arrow keys move from
// box to box, and Tab and Shift+Tab leave the table for the control after or
// before it, so that the whole table is one step of the window's Tab order.
// Hidden and disabled boxes are passed over; a table inside a scrolling area
// scrolls the box the focus comes to into view.
class GridKeys : public QObject {
public:
    // boxes[row][column], each row as long as the first. Lives as long as `parent`.
    GridKeys(std::vector<std::vector<QWidget*>> boxes, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box `rowStep` rows and `columnStep` columns on from the one at
    // (row, column) that can take the focus, passing over those that cannot;
    // null at the table's edge.
    QWidget* Next(int row, int column, int rowStep, int columnStep) const;
    // The first control after (or before) the table in the window's Tab order.
    QWidget* OutsideAfter(QWidget* box, bool forward) const;
    bool IsBox(const QWidget* widget) const;

    std::vector<std::vector<QWidget*>> boxes_;
};
