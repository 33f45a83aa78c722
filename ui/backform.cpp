#include "ui/backform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

#include <xcb/xcb.h>

namespace {

const QColor kBackground(0, 0, 128);

// On an X server the server itself fills the window with its colour, on
// mapping and on every exposure: the program keeps no screen-sized image of
// it and copies none to the server. Says whether it could.
bool FilledByXServer(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    // The pixel of the colour in the screen's colour map (on a true-colour
    // screen its bits; on others an entry the server shares).
    xcb_alloc_color_reply_t* colour = xcb_alloc_color_reply(
        connection,
        xcb_alloc_color(connection, screen->default_colormap, kBackground.red() * 257,
                        kBackground.green() * 257, kBackground.blue() * 257),
        nullptr);
    if (!colour) return false;
    const uint32_t pixel = colour->pixel;
    std::free(colour);
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_BACK_PIXEL, &pixel);
    return true;
}

}  // namespace

backform::backform(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("backform");
    setAccessibleName("Background");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
}

void backform::ShowBehind() {
    // A plain window of the screen's size, not a full-screen one: a window
    // manager lifts full-screen windows above all others, and this one must
    // stay below the program's windows.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    // Where the window system fills it, the program never paints it.
    if (FilledByXServer(this)) setUpdatesEnabled(false);
    show();
    lower();
}

void backform::ShowBehindOnceDrawn(QWidget* front) {
    front_ = front;
    front->installEventFilter(this);
}

bool backform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == front_ && event->type() == QEvent::Paint) {
        front_->removeEventFilter(this);
        front_ = nullptr;
        // After the paint, once its image has gone to the screen.
        QTimer::singleShot(0, this, &backform::ShowBehind);
    }
    return QWidget::eventFilter(watched, event);
}
