#include "ui/backform.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

backform::backform(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("backform");
    setAccessibleName("Background");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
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
    show();
    lower();
}
