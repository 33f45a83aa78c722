#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

// The windows have fixed sizes with their controls placed in twips. A window
// larger than the free area of the screen (a small screen, or one with a
// panel) keeps every control within reach: its contents scroll inside the
// largest window that fits, and the focus brings its control into view. A
// window that fits is left exactly as it is.

// Lets the control give up to `most` pixels of its height when the window
// is too high for the screen's free area: the control gets lower and the
// controls below it move up, before anything has to scroll. For a control
// that draws whatever size it has, such as a chart.
void LetShrinkToFit(QWidget* control, int most);

// The client size of a window whose contents have the size `contents`, so
// that it fits in `area` with the window manager's `frame` around it:
// `contents` itself when that fits; else as much as fits, with room for each
// scroll bar (`scrollBarExtent` wide) that the cut contents then need.
QSize FittedClientSize(const QSize& contents, const QMargins& frame, const QRect& area,
                       int scrollBarExtent);

// Makes the window fit the area with the given frame: a window that fits
// stays as it is; one that does not first gets lower by what its shrinking
// control can give, then loses the empty strips right of and below its
// controls, and then gets its contents in a scrolling area and the fitted
// size. A window fitted before is fitted anew, so it grows back to its whole
// size on a larger area. Gives whether the contents scroll.
bool FitWindowToArea(QWidget* window, const QRect& area, const QMargins& frame);

// The widget that holds the window's controls: the scrolled contents of a
// fitted window, else the window itself. Its image is the whole window's.
QWidget* WindowContents(QWidget* window);

// Scrolls the area so that the whole widget, which lies in its contents,
// is in view (as far as the area is large enough).
void ScrollIntoView(QScrollArea* area, QWidget* widget);
