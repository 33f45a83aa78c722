#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// The visible controls placed directly in `container` stay inside it, do not
// cover one another, and every text fits its box or label.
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
        if (auto* label = qobject_cast<QLabel*>(shown[i])) {
            const QSize needed =
                label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            EXPECT_LE(needed.width(), label->width()) << when << ": " << name;
            EXPECT_LE(needed.height(), label->height()) << when << ": " << name;
        }
    }
}
