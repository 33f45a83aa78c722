#include "ui/background_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

#include <xcb/xcb.h>

namespace {

const QColor kBackground(0, 0, 128);

// A colour component's bits in a pixel of a true-colour visual: the value
// scaled to the width of the component's mask and shifted into its place.
uint32_t ComponentBits(int value, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const uint32_t largest = mask >> shift;
    return ((static_cast<uint32_t>(value) * largest + 127) / 255) << shift;
}

// The screen's own visual, when it is a true-colour one.
const xcb_visualtype_t* TrueColourVisual(const xcb_screen_t* screen) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id != screen->root_visual) continue;
            return visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ? visual.data : nullptr;
        }
    }
    return nullptr;
}

// The pixel of the colour on the screen. On a true-colour screen (every
// screen of today) it is worked out here, with no wait for the X server; on
// others the server gives an entry of its colour map.
std::optional<uint32_t> PixelOf(xcb_connection_t* connection, const xcb_screen_t* screen,
                                const QColor& colour) {
    if (const xcb_visualtype_t* visual = TrueColourVisual(screen)) {
        return ComponentBits(colour.red(), visual->red_mask) |
               ComponentBits(colour.green(), visual->green_mask) |
               ComponentBits(colour.blue(), visual->blue_mask);
    }
    xcb_alloc_color_reply_t* entry =
        xcb_alloc_color_reply(connection,
                              xcb_alloc_color(connection, screen->default_colormap, colour.red() * 257,
                                              colour.green() * 257, colour.blue() * 257),
                              nullptr);
    if (!entry) return std::nullopt;
    const uint32_t pixel = entry->pixel;
    std::free(entry);
    return pixel;
}

// On an X server the server itself fills the window with its colour, on
// mapping and on every exposure: the program keeps no screen-sized image of
// it and copies none to the server. Says whether it could.
bool FilledByXServer(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    const std::optional<uint32_t> pixel = PixelOf(connection, screen, kBackground);
    if (!pixel) return false;
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_BACK_PIXEL, &*pixel);
    return true;
}

// Asks the window manager, before the window is shown, to leave it out of
// the taskbar and the pager: it is the program's backdrop, not a window to
// switch to. (Qt keeps these states when it sets its own on showing.)
void KeepOffTheTaskbar(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                 "_NET_WM_STATE_SKIP_PAGER"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[std::size(names)] = {};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (reply) atoms[i] = reply->atom;
        std::free(reply);
    }
    if (atoms[0] == XCB_ATOM_NONE || atoms[1] == XCB_ATOM_NONE || atoms[2] == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()),
                        atoms[0], XCB_ATOM_ATOM, 32, 2, &atoms[1]);
}

}  // namespace

BackgroundWindow::BackgroundWindow(QWidget* parent)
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

void BackgroundWindow::ShowBehind() {
    // A plain window of the screen's size, not a full-screen one: a window
    // manager lifts full-screen windows above all others, and this one must
    // stay below the program's windows.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    // Where the window system fills it, the program never paints it.
    if (FilledByXServer(this)) setUpdatesEnabled(false);
    if (!isVisible()) KeepOffTheTaskbar(this);
    show();
    lower();
}

void BackgroundWindow::ShowBehindOnceDrawn(QWidget* front) {
    front_ = front;
    front->installEventFilter(this);
}

bool BackgroundWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == front_ && event->type() == QEvent::Paint) {
        front_->removeEventFilter(this);
        // After the paint, once its image has gone to the screen; not when
        // the window has been closed meanwhile, as the program ends.
        QTimer::singleShot(0, this, [this] {
            if (front_ && front_->isVisible()) ShowBehind();
            front_ = nullptr;
        });
    }
    return QWidget::eventFilter(watched, event);
}
