#include "ui/navigator.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/window_fit.h"

namespace {

// Asks for a window's activation once it has been drawn the first time,
// unless it has been hidden meanwhile; then goes.
class ActivateOnceDrawn : public QObject {
public:
    explicit ActivateOnceDrawn(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] {
                if (window->isVisible()) window->activateWindow();
            });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

Navigator::Navigator(QWidget* background) : background_(background) {
    end_ = [this] {
        for (auto& [key, loaded] : windows_) {
            if (loaded.window) loaded.window->hide();
        }
        if (background_) background_->hide();
        QCoreApplication::quit();
    };
}

Navigator::~Navigator() {
    // The windows still loaded go with their owner in the reverse of the
    // order they were made, as objects on a stack do, so no window outlives
    // one made before it: the main window, adopted at start-up, goes last.
    std::vector<LoadedWindow> loaded;
    for (const auto& [key, window] : windows_) loaded.push_back(window);
    std::sort(loaded.begin(), loaded.end(),
              [](const LoadedWindow& a, const LoadedWindow& b) { return a.madeAs > b.madeAs; });
    for (const LoadedWindow& window : loaded) delete window.window.data();
}

void Navigator::Register(WindowKey key, Factory make) {
    factories_[key] = std::move(make);
}

void Navigator::Keep(WindowKey key, QWidget* window) {
    windows_[key] = LoadedWindow{window, ++windowsMade_};
}

void Navigator::Adopt(WindowKey key, QWidget* window) {
    Keep(key, window);
}

QWidget* Navigator::Loaded(WindowKey key) const {
    const auto found = windows_.find(key);
    return found == windows_.end() ? nullptr : found->second.window.data();
}

QWidget* Navigator::Window(WindowKey key) {
    if (QWidget* window = Loaded(key)) return window;
    const auto factory = factories_.find(key);
    if (factory == factories_.end()) return nullptr;
    QWidget* window = factory->second();
    window->setObjectName(ObjectNameOf(key));
    Keep(key, window);
    return window;
}

QWidget* Navigator::Show(WindowKey key) {
    QWidget* window = Window(key);
    if (window) Present(window);
    return window;
}

QWidget* Navigator::ShowAtStart(WindowKey key) {
    QWidget* window = Window(key);
    if (window) Present(window, false);
    return window;
}

void Navigator::Hide(WindowKey key) {
    if (QWidget* window = Loaded(key)) window->hide();
}

QWidget* Navigator::Go(QWidget* from, WindowKey to) {
    QWidget* window = Show(to);
    // A window that cannot be made leaves the user where they are.
    if (window && from && from != window) from->hide();
    return window;
}

void Navigator::Forget(QWidget* window) {
    fittedWithFrame_.erase(window);
    for (auto entry = windows_.begin(); entry != windows_.end(); ++entry) {
        if (entry->second.window == window) {
            windows_.erase(entry);
            break;
        }
    }
    window->hide();
    window->deleteLater();
}

void Navigator::EndProgram() {
    end_();
}

namespace {

// A common title bar and border, until a frame has been measured.
const QMargins kAssumedFrame(4, 32, 4, 4);

// The frame around a window shown by the window manager; null when there is
// none to measure (not shown yet, or not framed).
QMargins MeasuredFrame(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The frame's top-left corner moved so that the frame lies in the area, as
// far as it can.
QPoint InsideArea(const QRect& frame, const QRect& area) {
    return QPoint(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                  std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
}

QRect FreeArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QMargins Navigator::FrameOf(QWidget* window) {
    const QMargins measured = window->isVisible() ? MeasuredFrame(window) : QMargins();
    if (!measured.isNull()) {
        measuredFrame_ = measured;
        return measured;
    }
    return measuredFrame_.value_or(kAssumedFrame);
}

void Navigator::FitToMeasuredFrame(QWidget* window) {
    const auto fitted = fittedWithFrame_.find(window);
    if (fitted == fittedWithFrame_.end()) return;
    const QMargins fittedWith = fitted->second;
    fittedWithFrame_.erase(fitted);
    const QMargins frame = window->isVisible() ? MeasuredFrame(window) : QMargins();
    if (frame.isNull() || frame == fittedWith) return;
    measuredFrame_ = frame;
    const QRect area = FreeArea();
    if (area.isEmpty()) return;
    FitWindowToArea(window, area, frame);
    window->move(InsideArea(window->frameGeometry(), area));
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    // Drawn for the first time, the window stands in its frame.
    if (event->type() == QEvent::Paint) {
        auto* window = static_cast<QWidget*>(watched);
        window->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
            if (shown) FitToMeasuredFrame(shown);
        });
    }
    return QObject::eventFilter(watched, event);
}

void Navigator::Present(QWidget* window, bool activateNow) {
    const QRect area = FreeArea();
    if (!area.isEmpty()) {
        // Fitted on every showing: the screen may have changed meanwhile.
        const QMargins frame = FrameOf(window);
        FitWindowToArea(window, area, frame);
        if (MeasuredFrame(window).isNull()) {
            // Fitted with a frame it has not got yet: fitted again once it has.
            fittedWithFrame_[window] = frame;
            window->installEventFilter(this);
        }
        if (!window->property("shownOnce").toBool()) {
            window->setProperty("shownOnce", true);
            // Centred in the screen's free area, the first time only: a window
            // the user moved stays where they put it.
            QRect framed = QRect(QPoint(0, 0), window->size()).marginsAdded(frame);
            framed.moveCenter(area.center());
            window->move(InsideArea(framed, area));
        }
    }
    if (background_) {
        // Kept above the background by the window manager too.
        window->winId();
        background_->winId();
        if (window->windowHandle() && background_->windowHandle())
            window->windowHandle()->setTransientParent(background_->windowHandle());
    }
    // A window the window manager maps comes in front anyway; one already
    // shown is brought to the front.
    const bool alreadyShown = window->isVisible();
    window->show();
    if (alreadyShown) window->raise();
    if (activateNow) {
        window->activateWindow();
    } else {
        new ActivateOnceDrawn(window);
    }
}
