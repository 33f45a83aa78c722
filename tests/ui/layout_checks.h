#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "ui/box_table.h"

// Every text of a shown row of the table fits its box.
inline void ExpectBoxesReadable(BoxTableView* table, const std::string& when) {
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table->isRowHidden(row)) continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex box = model->index(row, column);
            const QString text = box.data().toString();
            EXPECT_LE(table->fontMetrics().horizontalAdvance(text) + 8, table->BoxRect(box).width())
                << when << ": " << box.data(Qt::AccessibleTextRole).toString().toStdString()
                << " cuts off " << text.toStdString();
        }
    }
}

// The visible controls placed directly in `container` stay inside it, do not
// cover one another, and every text fits its box or label (a table's boxes
// among them).
inline void ExpectNoOverlapAndReadable(QWidget* container, const std::string& when) {
    std::vector<QWidget*> shown;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) shown.push_back(child);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string name = shown[i]->objectName().toStdString();
        EXPECT_TRUE(container->rect().contains(shown[i]->geometry()))
            << when << ": " << name << " leaves " << container->objectName().toStdString();
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << when << ": " << name << " and " << shown[j]->objectName().toStdString() << " overlap";
        }
        if (auto* box = qobject_cast<QLineEdit*>(shown[i])) {
            const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
            EXPECT_LE(textWidth + 8, box->width())
                << when << ": " << name << " cuts off " << box->text().toStdString();
        }
        if (auto* table = qobject_cast<BoxTableView*>(shown[i])) ExpectBoxesReadable(table, when);
        if (auto* label = qobject_cast<QLabel*>(shown[i])) {
            const QSize needed =
                label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            EXPECT_LE(needed.width(), label->width()) << when << ": " << name;
            EXPECT_LE(needed.height(), label->height()) << when << ": " << name;
        }
    }
}
