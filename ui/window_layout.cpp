#include "ui/window_layout.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each value loses its fraction separately, so edges can fall a pixel short. If a pixel had 10
// twips, left 19 and width 19 would give 1 and 1, a right edge of 2, though 38 twips make 3.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

// Entry fields paint with Base and Text, labels and plain widgets with Window and WindowText;
// setting both pairs lets one call serve either kind. A child widget's background shows only with
// the automatic fill.
void SetColours(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetFont(QWidget* widget, const char* family, double points, bool bold) {
    QFont font(family);
    // Takes fractions, which sizes such as 13.5 and 20.25 need.
    font.setPointSizeF(points);
    font.setBold(bold);
    widget->setFont(font);
}

void SetUpFixedWindow(QWidget* window, WindowKey key, const QString& title, QSize size) {
    window->setObjectName(ObjectNameOf(key));
    window->setWindowTitle(title);
    window->setAccessibleName(title);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(size);
}

void SetShown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* widget : widgets) widget->setVisible(shown);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& accessibleName,
                   const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(geometry);
    return box;
}

QLineEdit* MakeResultBox(QWidget* parent, const QString& name, const QString& accessibleName,
                         const QRect& geometry) {
    QLineEdit* box = MakeBox(parent, name, accessibleName, geometry);
    // Read-only and not disabled, so the result can still be focused, selected and copied.
    box->setReadOnly(true);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& accessibleName, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setGeometry(geometry);
    // Lets Enter press the focused button as Space does; Qt turns this on by itself only for
    // buttons within a dialog.
    button->setAutoDefault(true);
    return button;
}

// An empty string leaves the present text as it is. Both pointers are read, so neither may be
// null.
void SetAccessibleTexts(QWidget* widget, const char* name, const char* description) {
    if (*name) widget->setAccessibleName(name);
    if (*description) widget->setAccessibleDescription(description);
}

void PressesAction(QPushButton* button, QAction* action) {
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    const auto follow = [button, action] { button->setEnabled(action->isEnabled()); };
    QObject::connect(action, &QAction::changed, button, follow);
    follow();
}

QAction* MakeCommand(QWidget* window, QPushButton* button, const char* name,
                     QKeySequence::StandardKey keys, const QKeySequence& otherwise) {
    auto* action = new QAction(button->text(), window);
    action->setObjectName(name);
    QList<QKeySequence> bindings = QKeySequence::keyBindings(keys);
    if (bindings.isEmpty() && !otherwise.isEmpty()) bindings = {otherwise};
    action->setShortcuts(bindings);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    PressesAction(button, action);
    return action;
}

// With "Dose", row 0 gives "Dose, row 0 (control)" and row 3 gives "Dose, row 3". `what` is
// inserted first, so it must not contain a marker such as %2 itself.
QString RowName(const char* what, int row) {
    return QString("%1, row %2%3").arg(what).arg(row).arg(row == 0 ? " (control)" : "");
}
