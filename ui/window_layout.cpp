#include "ui/window_layout.h"

#include <QFont>
#include <QPushButton>

QRect Twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

void SetFont(QWidget* widget, const char* family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    widget->setFont(font);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& accessibleName, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    return button;
}
