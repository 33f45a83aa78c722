#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// The image as large as the page allows, its proportions kept, at the top left.
inline void PaintFitted(QPainter& painter, const QImage& image, const QRect& page) {
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(page.topLeft(), size), image);
}
