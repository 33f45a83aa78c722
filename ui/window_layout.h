#pragma once

#include <initializer_list>

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The building blocks every window of the program is made of: positions in
// twips, the program's colours and fonts, and named labels and buttons.

// Positions and sizes of the windows are kept in twips, 1440 to the inch:
// 15 twips to a pixel at 96 logical pixels per inch.
inline constexpr int kTwipsPerPixel = 15;

QRect Twips(int left, int top, int width, int height);
inline int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

inline const QColor kDarkBlue(0, 0, 128);
inline const QColor kBlue(0, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kDarkRed(128, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);

// Colours of a box (base and text) or of a label (filled background and text).
void SetColours(QWidget* widget, const QColor& background, const QColor& text);

// A font by its name (the names resolve to the installed metric-compatible fonts).
void SetFont(QWidget* widget, const char* family, double points, bool bold);

void SetShown(std::initializer_list<QWidget*> widgets, bool shown);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);

// A button with its object name, caption and accessible name. Enter on a
// focused button presses it, so a window can be walked with the keyboard.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& accessibleName, const QRect& geometry);
