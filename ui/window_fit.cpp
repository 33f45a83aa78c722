#include "ui/window_fit.h"

#include <algorithm>

#include <QApplication>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace {

constexpr const char* kFittedArea = "fittedArea";
constexpr const char* kFittedContents = "fittedContents";

// The smallest window that still shows something of its contents.
constexpr int kSmallestSide = 120;

QScrollArea* FittedArea(QWidget* window) {
    return window->findChild<QScrollArea*>(kFittedArea, Qt::FindDirectChildrenOnly);
}

constexpr const char* kShrinkMost = "shrinkToFitMost";
constexpr const char* kWholeSize = "wholeSizeBeforeFitting";
// What a window keeps of the empty strip beyond its controls when it is cut.
constexpr int kKeptMargin = 2;
constexpr const char* kShrunkBy = "shrunkToFitBy";

// Moves the controls of `holder` from the shrinking control's foot on by
// `step` pixels down (up when negative) and makes the control that much
// higher; gives the control, or null when the holder has none.
QWidget* StretchShrinking(QWidget* holder, int step) {
    for (QObject* child : holder->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || !control->property(kShrinkMost).isValid()) continue;
        const int foot = control->geometry().bottom() + 1;
        for (QObject* other : holder->children()) {
            auto* below = qobject_cast<QWidget*>(other);
            if (below && below != control && !below->isWindow() && below->y() >= foot)
                below->move(below->x(), below->y() + step);
        }
        control->resize(control->width(), control->height() + step);
        return control;
    }
    return nullptr;
}

// Gives back the height the holder's shrinking control gave before.
int Unshrink(QWidget* holder) {
    for (QObject* child : holder->children()) {
        const int by = child->property(kShrunkBy).toInt();
        if (by <= 0) continue;
        StretchShrinking(holder, by);
        child->setProperty(kShrunkBy, 0);
        return by;
    }
    return 0;
}

// Takes up to `deficit` pixels from the holder's shrinking control; gives
// what it took.
int Shrink(QWidget* holder, int deficit) {
    if (deficit <= 0) return 0;
    for (QObject* child : holder->children()) {
        if (!child->property(kShrinkMost).isValid()) continue;
        const int by = std::min(deficit, child->property(kShrinkMost).toInt());
        if (by <= 0) return 0;
        StretchShrinking(holder, -by);
        child->setProperty(kShrunkBy, by);
        return by;
    }
    return 0;
}

// The right and lower edges of the holder's controls, shown or not.
QSize ControlsExtent(QWidget* holder) {
    QSize extent(0, 0);
    for (QObject* child : holder->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow()) continue;
        extent =
            extent.expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    }
    return extent;
}

// Moves the window's controls into a scrolling area that fills the window.
// They keep their places, their stacking and the window's Tab order (they
// stay in the same window), and those that were shown stay shown.
QScrollArea* WrapContents(QWidget* window, const QSize& size) {
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isWindow()) controls.push_back(control);
    }

    auto* area = new QScrollArea(window);
    area->setObjectName(kFittedArea);
    area->setAccessibleName(window->accessibleName());
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(false);
    // The window's own background shows through, as before.
    area->viewport()->setAutoFillBackground(false);
    auto* contents = new QWidget;
    contents->setObjectName(kFittedContents);
    contents->setFixedSize(size);
    area->setWidget(contents);
    for (QWidget* control : controls) {
        const bool hidden = control->isHidden();
        control->setParent(contents);
        control->setVisible(!hidden);
    }
    area->setGeometry(QRect(QPoint(0, 0), size));
    area->show();

    // The focus brings its control into view, whichever way it came there.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now)) ScrollIntoView(area, now);
    });
    return area;
}

}  // namespace

QSize FittedClientSize(const QSize& contents, const QMargins& frame, const QRect& area,
                       int scrollBarExtent) {
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    bool scrollDown = contents.height() > roomHeight;
    bool scrollAcross = contents.width() > roomWidth;
    // A scroll bar takes room from the other direction, which may then need one too.
    if (scrollDown && !scrollAcross) scrollAcross = contents.width() + scrollBarExtent > roomWidth;
    if (scrollAcross && !scrollDown) scrollDown = contents.height() + scrollBarExtent > roomHeight;
    if (!scrollDown && !scrollAcross) return contents;
    const int width = std::min(roomWidth, contents.width() + (scrollDown ? scrollBarExtent : 0));
    const int height = std::min(roomHeight, contents.height() + (scrollAcross ? scrollBarExtent : 0));
    return QSize(std::max(width, kSmallestSide), std::max(height, kSmallestSide));
}

void LetShrinkToFit(QWidget* control, int most) {
    control->setProperty(kShrinkMost, most);
}

bool FitWindowToArea(QWidget* window, const QRect& area, const QMargins& frame) {
    QScrollArea* fitted = FittedArea(window);
    QWidget* holder = fitted ? fitted->widget() : window;
    if (!window->property(kWholeSize).isValid()) window->setProperty(kWholeSize, holder->size());
    // The whole window first, then what this area asks of it: height from the
    // shrinking control, then the empty strips beyond the controls, then scrolling.
    Unshrink(holder);
    QSize contents = window->property(kWholeSize).toSize();
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    contents.rheight() -= Shrink(holder, contents.height() - roomHeight);
    const QSize used = ControlsExtent(holder);
    if (contents.width() > roomWidth)
        contents.setWidth(std::max(roomWidth, std::min(contents.width(), used.width() + kKeptMargin)));
    if (contents.height() > roomHeight)
        contents.setHeight(
            std::max(roomHeight, std::min(contents.height(), used.height() + kKeptMargin)));

    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize size = FittedClientSize(contents, frame, area, scrollBar);
    if (!fitted && size == contents) {
        if (window->size() != contents) window->setFixedSize(contents);
        return false;
    }
    if (fitted) {
        fitted->widget()->setFixedSize(contents);
    } else {
        fitted = WrapContents(window, contents);
    }
    window->setFixedSize(size);
    fitted->setGeometry(QRect(QPoint(0, 0), size));
    return size != contents;
}

QWidget* WindowContents(QWidget* window) {
    QScrollArea* fitted = FittedArea(window);
    return fitted ? fitted->widget() : window;
}

void ScrollIntoView(QScrollArea* area, QWidget* widget) {
    QWidget* contents = area->widget();
    if (!contents || !contents->isAncestorOf(widget)) return;
    const QPoint centre = widget->mapTo(contents, widget->rect().center());
    area->ensureVisible(centre.x(), centre.y(), widget->width() / 2 + 1, widget->height() / 2 + 1);
}
