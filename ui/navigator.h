#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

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

    // How to make the window with this object name when it is first needed.
    void Register(const QString& name, Factory make);

    // A window made elsewhere (the main window, made at start-up); its object
    // name is its name here.
    void Adopt(QWidget* window);

    // The window, made on first use; null for a name nobody registered.
    QWidget* Window(const QString& name);
    template <class W>
    W* Window(const QString& name) {
        return qobject_cast<W*>(Window(name));
    }

    // The window when it is loaded, else null (nothing is made).
    QWidget* Loaded(const QString& name) const;

    // Shows the window (made on first use) in front of the background.
    QWidget* Show(const QString& name);
    void Hide(const QString& name);

    // Leaves `from` for the window `to`: shows `to`, then hides `from`;
    // `from` stays when `to` is not registered.
    QWidget* Go(QWidget* from, const QString& to);

    // The window's close box unloaded it: it is deleted once its events are
    // done and made anew on next use, with fresh contents.
    void Forget(QWidget* window);

    // Ends the program: every window closes. Tests replace what it does.
    void EndProgram();
    void SetEndProgram(std::function<void()> end) { end_ = std::move(end); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Present(QWidget* window);
    // The window manager's frame around the window: as measured on it, else
    // as measured on the windows before it, else a common title bar's.
    QMargins FrameOf(QWidget* window);
    // Fits the window again once its frame can be measured, when that
    // frame is not the one it was fitted with.
    void FitToMeasuredFrame(QWidget* window);

    QPointer<QWidget> background_;
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<QWidget>> windows_;
    std::function<void()> end_;
    std::optional<QMargins> measuredFrame_;
    std::map<QWidget*, QMargins> fittedWithFrame_;
};
