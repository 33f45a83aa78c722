#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QMargins>
#include <QObject>
#include <QPointer>

#include "ui/window_key.h"

class QWidget;

// The one owner of the program's windows. It creates each window on first
// use, shows one and hides another, and forgets a window when its close box
// unloads it. Windows ask it to go somewhere; they never create, show or hide
// each other directly, so the program's navigation reads in one place.
//
// Every window it shows stands in front of the background window, centred on
// the screen the first time, raised and with the keyboard focus: one program
// window is on screen at a time. A window larger than the screen's free area
// is fitted to it, its contents scrolling (ui/window_fit.h).
class Navigator : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    // The background stays behind every window shown here; null in tests.
    explicit Navigator(QWidget* background = nullptr);
    ~Navigator() override;

    // How to make the window of this key when it is first needed. The window
    // made is given the key's object name.
    void Register(WindowKey key, Factory make);

    // A window made elsewhere (the main window, made at start-up).
    void Adopt(WindowKey key, QWidget* window);

    // The window, made on first use; null for a key nobody registered.
    QWidget* Window(WindowKey key);
    template <class W>
    W* Window(WindowKey key) {
        return qobject_cast<W*>(Window(key));
    }

    // The window when it is loaded, else null (nothing is made).
    QWidget* Loaded(WindowKey key) const;

    // Shows the window (made on first use) in front of the background.
    QWidget* Show(WindowKey key);
    // Shows the program's first window as Show does, but asks for the
    // keyboard focus only once it has been drawn: the window manager's work
    // of activating it then does not hold back its first paint.
    QWidget* ShowAtStart(WindowKey key);
    void Hide(WindowKey key);

    // Leaves `from` for the window `to`: shows `to`, then hides `from`;
    // `from` stays when `to` is not registered.
    QWidget* Go(QWidget* from, WindowKey to);

    // The window's close box unloaded it: it is deleted once its events are
    // done and made anew on next use, with fresh contents.
    void Forget(QWidget* window);

    // Ends the program: every window closes. Tests replace what it does.
    void EndProgram();
    void SetEndProgram(std::function<void()> end) { end_ = std::move(end); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Present(QWidget* window, bool activateNow = true);
    // The window manager's frame around the window: as measured on it, else
    // as measured on the windows before it, else a common title bar's.
    QMargins FrameOf(QWidget* window);
    // Fits the window again once its frame can be measured, when that
    // frame is not the one it was fitted with.
    void FitToMeasuredFrame(QWidget* window);

    // A loaded window, numbered in the order the windows were made.
    struct LoadedWindow {
        QPointer<QWidget> window;
        int madeAs = 0;
    };
    void Keep(WindowKey key, QWidget* window);

    QPointer<QWidget> background_;
    std::map<WindowKey, Factory> factories_;
    std::map<WindowKey, LoadedWindow> windows_;
    int windowsMade_ = 0;
    std::function<void()> end_;
    std::optional<QMargins> measuredFrame_;
    std::map<QWidget*, QMargins> fittedWithFrame_;
};
