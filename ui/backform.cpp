#include "ui/backform.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

backform::backform(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {
    setObjectName("backform");
    setAccessibleName("Background");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(palette);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setEnabled(false);
}

void backform::ShowBehind() {
    // The whole screen even where no window manager honours "full screen".
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    lower();
}
