#include "ui/group_frame.h"

#include <cstdint>

#include <qdrawutil.h>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QRgb>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

// The style's picture of a group box frame, a faint rounded line with a
// fainter shadow inside it, 98 x 38 pixels in ARGB. Its 6-pixel corners and
// edges are drawn as they are and its middle is stretched; this table holds
// the corners, the edges and one pixel of the middle, where every pixel of a
// row or column is the same.
constexpr std::uint32_t kFramePixels[13][13] = {
    {0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff,
     0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff},
    {0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515},
    {0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000,
     0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000,
     0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262},
    {0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727},
};
constexpr int kFrameEdge = 6;
constexpr int kFrameWidth = 98;
constexpr int kFrameHeight = 38;
// The lines of the frame drawn at a time.
constexpr int kBandLines = 16;
// The style leaves this much room above the frame, below the title's line.
constexpr int kFrameTopMargin = 3;

// The row or column of the table that gives pixel `i` of a side `length` long.
int TableIndex(int i, int length) {
    if (i < kFrameEdge) return i;
    if (i >= length - kFrameEdge) return i - (length - kFrameEdge) + kFrameEdge + 1;
    return kFrameEdge;
}

const QPixmap& FramePixmap() {
    // The picture at its full size: stretched to a frame smaller than itself,
    // it then shrinks exactly as the style's does.
    // Premultiplied here, as the pixmap keeps it, so that it is not converted.
    static const QPixmap pixmap = [] {
        QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kFrameHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kFrameWidth; ++x) {
                line[x] =
                    qPremultiply(kFramePixels[TableIndex(y, kFrameHeight)][TableIndex(x, kFrameWidth)]);
            }
        }
        return QPixmap::fromImage(image);
    }();
    return pixmap;
}

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupFrame::paintEvent(QPaintEvent* event) {
    if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        devicePixelRatio() != 1) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The frame as the style places it: below the title's line when there is a title.
    const int top = (!isCheckable() && title().isEmpty())
                        ? kFrameTopMargin
                        : qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                               option.fontMetrics.height()) +
                              kFrameTopMargin;
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // In bands of a few dozen lines: Qt blends a picture over more lines
    // than that on its pool of threads, which it starts for it, and on a busy
    // machine the window's first paint then waits for them to get their turn.
    // The middle, where the picture is one faint shade throughout, is filled
    // with that shade: the same blend, without stretching the picture over it.
    const QRect target = frame.adjusted(0, top, 0, 0);
    const QRect middle = target.adjusted(kFrameEdge, kFrameEdge, -kFrameEdge, -kFrameEdge);
    const QColor middleShade = QColor::fromRgba(kFramePixels[kFrameEdge][kFrameEdge]);
    for (int bandTop = target.top(); bandTop <= target.bottom(); bandTop += kBandLines) {
        const QRect band(target.left(), bandTop, target.width(), kBandLines);
        painter.save();
        if (middle.isValid()) painter.fillRect(middle & band, middleShade);
        painter.setClipRegion(QRegion(band).subtracted(middle));
        qDrawBorderPixmap(&painter, target, QMargins(kFrameEdge, kFrameEdge, kFrameEdge, kFrameEdge),
                          FramePixmap());
        painter.restore();
    }
    // The title (and a check box, had it one) as the style draws them.
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
