#pragma once

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

// What a screen reader gets from a control: its name or description as the
// accessibility interface gives them, not as the widget's properties hold them.
inline QString AccessibleText(QWidget* widget, QAccessible::Text which = QAccessible::Name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

// The cells of a table as the accessibility interface gives them to a screen
// reader, row by row ("?" for a cell it does not give); empty when the
// widget offers no table.
inline std::vector<std::vector<std::string>> SpokenCells(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    std::vector<std::vector<std::string>> cells;
    if (!face || !face->tableInterface()) return cells;
    QAccessibleTableInterface* table = face->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row) {
        cells.emplace_back();
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            cells.back().push_back(cell ? cell->text(QAccessible::Name).toStdString() : "?");
        }
    }
    return cells;
}
