#pragma once

#include <QPointer>
#include <QWidget>

// The dark, borderless background that fills the screen behind the program's
// windows for as long as the program runs. It takes neither input nor the
// keyboard focus, and the window manager keeps it below every other window.
class BackgroundWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWindow(QWidget* parent = nullptr);

    // Covers the screen, below every other window.
    void ShowBehind();
    // Shows it once `front` has been drawn the first time: the user sees the
    // program's window first, and mapping the background never delays it.
    // Not shown when `front` is closed before then.
    void ShowBehindOnceDrawn(QWidget* front);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> front_;
};
