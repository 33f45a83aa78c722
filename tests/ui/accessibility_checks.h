#pragma once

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
