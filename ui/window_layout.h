#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// Positions and sizes of the windows are kept in twips, 1440 to the inch:
// 15 twips to a pixel at 96 logical pixels per inch.
inline constexpr int kTwipsPerPixel = 15;

QRect Twips(int left, int top, int width, int height);

// A font by its name (the names resolve to the installed metric-compatible fonts).
void SetFont(QWidget* widget, const char* family, double points, bool bold);

// A button with its object name, caption and accessible name. Enter on a
// focused button presses it, so a window can be walked with the keyboard.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& accessibleName, const QRect& geometry);
