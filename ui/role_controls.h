#pragma once

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "ui/control_names.h"
#include "ui/window_layout.h"

// What the windows laid out by layouts ("Compare strains", "Diagnostic
// tests") make their controls with: each control from its entry in the
// window's table of roles (ControlName<Role>, found by the table's own
// Control(role)), and the paths between the program's bytes and Qt's text.

// A path as Qt shows and opens it, and back: the file system's bytes kept.
QString Native(const std::string& path);
std::string Path(const QString& path);

// A caption without its "&", for a screen reader.
QString Spoken(const char* caption);

// A control given its object name and its accessible name and description.
template <class W, class Role>
W* Made(W* widget, const ControlName<Role>& control) {
    widget->setObjectName(control.objectName);
    SetAccessibleTexts(widget, control.accessibleName, control.accessibleDescription);
    return widget;
}

// A button of its caption, which Enter presses while it has the focus.
template <class Role>
QPushButton* Button(QWidget* parent, Role role, const char* tip) {
    const ControlName<Role>& control = Control(role);
    auto* button = new QPushButton(control.caption, parent);
    button->setAutoDefault(true);
    button->setToolTip(tip);
    return Made(button, control);
}

// A label of its caption, whose Alt key goes to `buddy`.
template <class Role>
QLabel* Label(QWidget* parent, Role role, QWidget* buddy) {
    const ControlName<Role>& control = Control(role);
    auto* label = Made(new QLabel(control.caption, parent), control);
    label->setBuddy(buddy);
    return label;
}

// A box of the choices `names`, the first chosen.
template <class Role>
QComboBox* ChoiceBox(QWidget* parent, Role role, const std::vector<std::string>& names,
                     const char* tip) {
    auto* box = Made(new QComboBox(parent), Control(role));
    for (const std::string& name : names) box->addItem(Q(name));
    box->setToolTip(tip);
    return box;
}
