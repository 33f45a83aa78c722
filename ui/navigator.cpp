#include "ui/navigator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

Navigator::Navigator(QWidget* background) : background_(background) {
    end_ = [this] {
        for (auto& [name, window] : windows_) {
            if (window) window->hide();
        }
        if (background_) background_->hide();
        QCoreApplication::quit();
    };
}

Navigator::~Navigator() {
    // The windows still loaded go with their owner, the main window last.
    QPointer<QWidget> main = Loaded("Form1");
    for (auto& [name, window] : windows_) {
        if (window && window != main) delete window.data();
    }
    delete main.data();
}

void Navigator::Register(const QString& name, Factory make) { factories_[name] = std::move(make); }

void Navigator::Adopt(QWidget* window) { windows_[window->objectName()] = window; }

QWidget* Navigator::Loaded(const QString& name) const {
    const auto found = windows_.find(name);
    return found == windows_.end() ? nullptr : found->second.data();
}

QWidget* Navigator::Window(const QString& name) {
    if (QWidget* window = Loaded(name)) return window;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    QWidget* window = factory->second();
    window->setObjectName(name);
    windows_[name] = window;
    return window;
}

QWidget* Navigator::Show(const QString& name) {
    QWidget* window = Window(name);
    if (window) Present(window);
    return window;
}

void Navigator::Hide(const QString& name) {
    if (QWidget* window = Loaded(name)) window->hide();
}

QWidget* Navigator::Go(QWidget* from, const QString& to) {
    QWidget* window = Show(to);
    // A window that cannot be made leaves the user where they are.
    if (window && from && from != window) from->hide();
    return window;
}

void Navigator::Forget(QWidget* window) {
    for (auto entry = windows_.begin(); entry != windows_.end(); ++entry) {
        if (entry->second == window) {
            windows_.erase(entry);
            break;
        }
    }
    window->hide();
    window->deleteLater();
}

void Navigator::EndProgram() { end_(); }

void Navigator::Present(QWidget* window) {
    if (!window->property("shownOnce").toBool()) {
        window->setProperty("shownOnce", true);
        // Centred on the screen's free area, the first time only: a window
        // the user moved stays where they put it.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft().x() < 0 ? 0 : frame.topLeft().x(),
                         frame.topLeft().y() < 0 ? 0 : frame.topLeft().y());
        }
    }
    if (background_) {
        // Kept above the background by the window manager too.
        window->winId();
        background_->winId();
        if (window->windowHandle() && background_->windowHandle())
            window->windowHandle()->setTransientParent(background_->windowHandle());
    }
    window->show();
    window->raise();
    window->activateWindow();
}
