#pragma once

#include <initializer_list>
#include <string>

#include <QColor>
#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "ui/control_names.h"
#include "ui/window_key.h"

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

// The pieces every window of the program is built from: positions in twips,
// the program's colours and fonts, and controls that carry their object name
// and their name for a screen reader.

// Positions and sizes of the windows are kept in twips, 1440 to the inch:
// 15 twips to a pixel at 96 logical pixels per inch.
inline constexpr int kTwipsPerPixel = 15;
QRect Twips(int left, int top, int width, int height);
inline QRect Twips(const TwipsRect& place) {
    return Twips(place.left, place.top, place.width, place.height);
}
inline int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

inline const QColor kDarkBlue(0, 0, 128);
inline const QColor kBlue(0, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kDarkRed(128, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kGrey(192, 192, 192);

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Colours of a box (base and text) or of a label (filled background and text).
void SetColours(QWidget* widget, const QColor& background, const QColor& text);
// A font by its name (the names resolve to the installed metric-compatible fonts).
void SetFont(QWidget* widget, const char* family, double points, bool bold);

// A window of the program with a fixed border and a close box only: its
// object name from its key, its title (also its name for a screen reader)
// and its size.
void SetUpFixedWindow(QWidget* window, WindowKey key, const QString& title, QSize size);
void SetShown(std::initializer_list<QWidget*> widgets, bool shown);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& accessibleName,
                   const QRect& geometry);
// A box the program fills and the user only reads (and reaches with Tab).
QLineEdit* MakeResultBox(QWidget* parent, const QString& name, const QString& accessibleName,
                         const QRect& geometry);
// A button with its object name, caption and accessible name. Enter on a
// focused button presses it, so a window can be walked with the keyboard.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& accessibleName, const QRect& geometry);

// A control made from its entry in a window's table of control names.
// Sets the accessible name and description where the entry gives them.
void SetAccessibleTexts(QWidget* widget, const char* name, const char* description);
template <class Role>
QLabel* MakeLabel(QWidget* parent, const ControlName<Role>& control, const QRect& geometry) {
    QLabel* label = MakeLabel(parent, control.objectName, control.caption, geometry);
    SetAccessibleTexts(label, control.accessibleName, control.accessibleDescription);
    return label;
}
template <class Role>
QLineEdit* MakeBox(QWidget* parent, const ControlName<Role>& control, const QRect& geometry) {
    return MakeBox(parent, control.objectName, control.accessibleName, geometry);
}
template <class Role>
QLineEdit* MakeResultBox(QWidget* parent, const ControlName<Role>& control, const QRect& geometry) {
    return MakeResultBox(parent, control.objectName, control.accessibleName, geometry);
}
template <class Role>
QPushButton* MakeButton(QWidget* parent, const ControlName<Role>& control, const QRect& geometry) {
    return MakeButton(parent, control.objectName, control.caption, control.accessibleName, geometry);
}

// A command of a window with its keys, the desktop's standard ones, in the
// whole window; `otherwise` where the desktop has none for it (Quit, where
// the close box is the way out). Its button presses it and is enabled
// exactly while the command is, so that a window sets the state of both in
// one place, on the action, and a key never does what the window does not
// offer at the moment.
QAction* MakeCommand(QWidget* window, QPushButton* button, const char* name,
                     QKeySequence::StandardKey keys, const QKeySequence& otherwise = {});
// The button presses the action and follows its enabled state.
void PressesAction(QPushButton* button, QAction* action);

// A control of a window with fixed places, made from its role's entries in
// the window's tables of names and of places (Control(role), PlaceOf(role)).
template <class Role>
QLabel* LabelOf(QWidget* parent, Role role) {
    return MakeLabel(parent, Control(role), Twips(PlaceOf(role)));
}
template <class Role>
QLineEdit* BoxOf(QWidget* parent, Role role) {
    return MakeBox(parent, Control(role), Twips(PlaceOf(role)));
}
template <class Role>
QLineEdit* ResultBoxOf(QWidget* parent, Role role) {
    return MakeResultBox(parent, Control(role), Twips(PlaceOf(role)));
}
template <class Role>
QPushButton* ButtonOf(QWidget* parent, Role role) {
    return MakeButton(parent, Control(role), Twips(PlaceOf(role)));
}

// "Dose, row 3"; row 0 is the control.
QString RowName(const char* what, int row);
