#include "ui/pictures.h"

#include <cmath>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "teaching/information_texts.h"

namespace {

QFont Font(const char* family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A new pixmap holds undefined pixels, so it is filled before anything is painted; without a
// colour it starts fully transparent.
QPixmap Canvas(int width, int height, const QColor& fill = Qt::transparent) {
    QPixmap pixmap(width, height);
    pixmap.fill(fill);
    return pixmap;
}

void Sky(QPainter& painter, const QRect& area, const QColor& top, const QColor& bottom) {
    // For a QRect, bottomLeft() is the last row inside the area, so a 340 pixel high sky runs from
    // row 0 to row 339 and reaches both colours exactly.
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    painter.fillRect(area, sky);
}

// A sun of the given radius with rays; with a smile when `smiling`.
void Sun(QPainter& painter, QPointF centre, double radius, bool smiling) {
    painter.setPen(QPen(QColor(255, 170, 0), radius / 8, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * M_PI / 6;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * radius * 1.2, centre + direction * radius * 1.55);
    }
    painter.setPen(QPen(QColor(230, 140, 0), 2));
    painter.setBrush(QColor(255, 215, 0));
    painter.drawEllipse(centre, radius, radius);
    if (!smiling) return;
    painter.setBrush(QColor(90, 60, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.2), radius * 0.1, radius * 0.14);
    painter.drawEllipse(centre + QPointF(radius * 0.35, -radius * 0.2), radius * 0.1, radius * 0.14);
    painter.setPen(QPen(QColor(90, 60, 0), radius / 10, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF mouth(centre.x() - radius * 0.5, centre.y() - radius * 0.35, radius, radius);
    painter.drawArc(mouth, -20 * 16, -140 * 16);
}

// A ladybird seen from above, its head towards `heading` degrees.
void Ladybird(QPainter& painter, QPointF centre, double size, double heading) {
    // The painter is moved and turned for this shape, so its state is saved here and restored at
    // the end; otherwise everything drawn later would be shifted and rotated too.
    painter.save();
    painter.translate(centre);
    // The body below is laid out around the origin with the head at negative y, so 0 degrees
    // points up. Positive angles turn clockwise on screen: 40 leans the head to the right, -30 to
    // the left.
    painter.rotate(heading);
    painter.setPen(QPen(Qt::black, size / 12));
    for (int side : {-1, 1}) {
        for (int leg = -1; leg <= 1; ++leg) {
            painter.drawLine(QPointF(side * size * 0.3, leg * size * 0.25),
                             QPointF(side * size * 0.62, leg * size * 0.38));
        }
    }
    // Later shapes cover earlier ones, so legs and head come before the body. The head reaches
    // from -0.63 to -0.27 of the size and the body starts at -0.5, which leaves only the front of
    // the head in sight.
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(0, -size * 0.45), size * 0.22, size * 0.18);
    painter.setBrush(QColor(220, 20, 20));
    painter.drawEllipse(QPointF(0, 0), size * 0.45, size * 0.5);
    painter.drawLine(QPointF(0, -size * 0.5), QPointF(0, size * 0.5));
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const QPointF spots[] = {{-0.22, -0.18}, {0.22, -0.18}, {-0.25, 0.15},
                             {0.25, 0.15},   {-0.12, 0.33}, {0.12, 0.33}};
    for (const QPointF& spot : spots) painter.drawEllipse(spot * size, size * 0.07, size * 0.07);
    painter.restore();
}

void Flower(QPainter& painter, QPointF centre, double size, const QColor& petals) {
    painter.setPen(QPen(QColor(40, 120, 40), size / 8));
    // The stem starts at the flower's centre and is drawn first, so that the petals and the yellow
    // middle hide its upper end.
    painter.drawLine(centre, centre + QPointF(0, size * 2.2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(petals);
    for (int petal = 0; petal < 6; ++petal) {
        const double angle = petal * M_PI / 3;
        // Six petals sit 60 degrees apart on a ring of 0.55 times the size: for size 16 their
        // centres lie 8.8 pixels out.
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * size * 0.55,
                            size * 0.38, size * 0.38);
    }
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(centre, size * 0.32, size * 0.32);
}

// A probit line: the S-shaped mortality curve between two axes.
void ProbitCurve(QPainter& painter, const QRectF& area, const QColor& colour) {
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    QPainterPath curve;
    for (int step = 0; step <= 60; ++step) {
        const double x = step / 60.0;
        // The cumulative normal distribution written with erf, over z = (x - 0.5) * 5, that is
        // from -2.5 to 2.5. It gives about 0.006 at the left end, 0.5 in the middle and 0.994 at
        // the right, so the curve comes near 0 and 1 without touching them.
        const double y = 0.5 * (1 + std::erf((x - 0.5) * 5 / std::sqrt(2.0)));
        // Screen y grows downwards, so the height is subtracted from the bottom edge.
        const QPointF point(area.left() + x * area.width(), area.bottom() - y * area.height());
        // The path has to be moved to its first point; a lineTo on the empty path would draw a
        // line from the origin (0, 0).
        if (step == 0) {
            curve.moveTo(point);
        } else {
            curve.lineTo(point);
        }
    }
    painter.setPen(QPen(colour, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
}

// The pictures the main window shows at start are drawn on images, so that
// they can be drawn on a thread of their own while the window is built.
QImage ImageCanvas(int width, int height) {
    // QPixmap belongs to the GUI thread, while a QImage may be painted on any thread.
    // Premultiplied ARGB keeps the transparency and is a format QPainter handles quickly.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage DrawBehappyPicture() {
    QImage pixmap = ImageCanvas(480, 340);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1, 1, 478, 338), 24, 24);
    // The clip keeps the area outside the rounded frame transparent, and cuts off the hills, whose
    // ellipses reach past the picture's edges.
    painter.setClipPath(frame);
    Sky(painter, pixmap.rect(), QColor(120, 190, 255), QColor(215, 240, 255));
    Sun(painter, QPointF(240, 155), 55, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 190, 80));
    painter.drawEllipse(QRectF(-120, 240, 460, 220));
    painter.setBrush(QColor(80, 165, 60));
    painter.drawEllipse(QRectF(170, 255, 440, 200));
    Flower(painter, QPointF(70, 262), 16, QColor(255, 120, 170));
    Flower(painter, QPointF(400, 270), 14, Qt::white);
    Flower(painter, QPointF(430, 250), 12, QColor(180, 120, 255));
    Ladybird(painter, QPointF(120, 292), 26, -30);
    // The clip ends one pixel inside the picture, but the border, 3 pixels wide and centred on
    // 1.5, covers 0 to 3. With clipping still on, its outer pixel would be lost.
    painter.setClipping(false);
    painter.setFont(Font("Times New Roman", 28, true));
    painter.setPen(QColor(200, 40, 0));
    painter.drawText(QRectF(0, 6, 480, 50), Qt::AlignCenter, "Be happy!");
    painter.setFont(Font("Arial", 11, true));
    painter.setPen(QColor(0, 60, 0));
    painter.drawText(QRectF(0, 306, 480, 28), Qt::AlignCenter, "Click the picture to begin");
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 477, 337), 24, 24);
    return pixmap;
}

QImage DrawQuizIcon() {
    QImage pixmap = ImageCanvas(36, 36);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawEllipse(QRectF(2, 2, 32, 32));
    painter.setFont(Font("Times New Roman", 18, true));
    painter.drawText(QRectF(2, 2, 32, 32), Qt::AlignCenter, "?");
    return pixmap;
}

QImage DrawStudentDataIcon() {
    QImage pixmap = ImageCanvas(32, 32);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Three sheets, one for each student.
    for (int sheet = 2; sheet >= 0; --sheet) {
        // Counting down draws the rearmost sheet first: sheet 2 lies at (12, 8) and sheet 0 at (4,
        // 2) on top. Sheet 2 ends at (29, 30), just within the 32 pixel icon, and only the front
        // sheet gets lines of writing.
        const QRectF page(4 + sheet * 4, 2 + sheet * 3, 17, 22);
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        if (sheet == 0) {
            painter.setPen(QPen(QColor(0, 0, 160), 1));
            for (int line = 0; line < 4; ++line) {
                painter.drawLine(QPointF(page.left() + 3, page.top() + 5 + line * 4),
                                 QPointF(page.right() - 3, page.top() + 5 + line * 4));
            }
        }
    }
    return pixmap;
}

// The start pictures being drawn or drawn ahead, while a PicturesDrawnAhead lives.
struct StartImages {
    QImage behappy;
    QImage quiz;
    QImage studentData;
};
// Null unless a PicturesDrawnAhead that started the thread is alive; this is also how a second one
// sees that it has nothing to do.
std::future<StartImages>* drawingAhead = nullptr;
// Filled by the first request, which collects the whole set from the future. Images already taken
// stay in it as null images.
std::optional<StartImages> drawnAhead;

// The picture drawn ahead, taken once; else drawn here by `draw`.
QPixmap DrawnAheadOr(QImage StartImages::*picture, QImage (*draw)()) {
    // get() waits for the thread and may be called only once; afterwards valid() is false, so
    // later requests go straight to the stored set.
    if (drawingAhead && drawingAhead->valid()) drawnAhead = drawingAhead->get();
    // Leaving a null image behind frees the store's hold on the picture and makes a second request
    // for it draw afresh.
    QImage image = drawnAhead ? std::exchange(*drawnAhead.*picture, QImage()) : QImage();
    return QPixmap::fromImage(image.isNull() ? draw() : image);
}

}  // namespace

PicturesDrawnAhead::PicturesDrawnAhead() {
    if (drawingAhead) return;
    try {
        // With launch::async the drawing starts at once on its own thread; a deferred start would
        // do the work only inside get(). The lambda paints on its own images and touches no shared
        // state until its result is collected.
        drawingAhead = new std::future<StartImages>(std::async(std::launch::async, [] {
            return StartImages{DrawBehappyPicture(), DrawQuizIcon(), DrawStudentDataIcon()};
        }));
    } catch (const std::system_error&) {
        return;  // no thread to be had: each picture is drawn when it is asked for
    }
    // Set only when this object started the thread, so that an object that did nothing leaves the
    // other one's pictures alone when it goes.
    owner_ = true;
}

PicturesDrawnAhead::~PicturesDrawnAhead() {
    if (!owner_) return;
    delete drawingAhead;  // waits for the drawing, if it is still going on
    drawingAhead = nullptr;
    drawnAhead.reset();
}

QPixmap BehappyPicture() {
    return DrawnAheadOr(&StartImages::behappy, DrawBehappyPicture);
}

QIcon QuizIcon() {
    return QIcon(DrawnAheadOr(&StartImages::quiz, DrawQuizIcon));
}

QIcon StudentDataIcon() {
    return QIcon(DrawnAheadOr(&StartImages::studentData, DrawStudentDataIcon));
}

QPixmap QuizPicture() {
    QPixmap pixmap = Canvas(720, 450, QColor(255, 252, 230));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    painter.drawRect(QRectF(1.5, 1.5, 717, 447));
    painter.setFont(Font("Times New Roman", 20, true));
    painter.drawText(QRectF(0, 8, 720, 36), Qt::AlignCenter, "Quiz: probit analysis");
    ProbitCurve(painter, QRectF(612, 18, 80, 56), QColor(200, 0, 0));

    double top = 58;
    const std::vector<QuizQuestion>& questions = QuizQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        painter.setPen(QColor(0, 0, 128));
        painter.setFont(Font("Arial", 11, true));
        painter.drawText(
            QRectF(24, top, 680, 20), Qt::AlignLeft | Qt::AlignVCenter,
            QString("%1. %2").arg(i + 1).arg(QString::fromStdString(questions[i].question)));
        QString choices;
        for (std::size_t c = 0; c < questions[i].choices.size(); ++c) {
            choices += QString("(%1) %2      ")
                           .arg(QChar('a' + static_cast<int>(c)))
                           .arg(QString::fromStdString(questions[i].choices[c]));
        }
        painter.setPen(Qt::black);
        painter.setFont(Font("Arial", 10, false));
        painter.drawText(QRectF(48, top + 21, 656, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         choices.trimmed());
        top += 54;
    }
    // The answers upside down at the foot, to be read once the quiz is done.
    painter.save();
    painter.translate(360, 425);
    painter.rotate(180);
    painter.setPen(QColor(128, 0, 0));
    painter.setFont(Font("Arial", 10, false));
    painter.drawText(QRectF(-340, -12, 680, 24), Qt::AlignCenter, QString::fromStdString(QuizAnswers()));
    painter.restore();
    return pixmap;
}

QPixmap DedicationPicture() {
    QPixmap pixmap = Canvas(640, 360);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Sky(painter, pixmap.rect(), QColor(255, 190, 120), QColor(255, 240, 200));
    // The sun's centre lies on the horizon at y = 250, and the ground painted next hides its lower
    // half. The top ray ends near y = 110, below the two lines of text.
    Sun(painter, QPointF(320, 250), 90, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 150, 90));
    painter.drawRect(QRectF(0, 250, 640, 110));

    // An open book, its pages as two curved sheets.
    painter.setPen(QPen(QColor(90, 60, 30), 3));
    painter.setBrush(QColor(255, 253, 240));
    // Both pages come from the same points, mirrored about x = 320 by the sign of side: the outer
    // edge is at 130 on the left and 510 on the right.
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(320, 300);
        page.cubicTo(320 + side * 60, 280, 320 + side * 140, 285, 320 + side * 190, 300);
        page.lineTo(320 + side * 190, 345);
        page.cubicTo(320 + side * 140, 330, 320 + side * 60, 325, 320, 345);
        page.closeSubpath();
        painter.drawPath(page);
        painter.setPen(QPen(QColor(150, 150, 170), 1.5));
        for (int line = 0; line < 4; ++line) {
            const double y = 306 + line * 8;
            painter.drawLine(QPointF(320 + side * 30, y), QPointF(320 + side * 165, y));
        }
        // Back to the outline pen, or the second page would get the thin grey edge of the writing
        // lines.
        painter.setPen(QPen(QColor(90, 60, 30), 3));
    }
    // A seedling growing from the book.
    painter.setPen(QPen(QColor(40, 130, 40), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(320, 300), QPointF(320, 215));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 170, 60));
    painter.drawEllipse(QRectF(322, 210, 52, 24));
    painter.drawEllipse(QRectF(266, 228, 52, 24));

    painter.setFont(Font("Times New Roman", 26, true));
    painter.setPen(QColor(100, 30, 0));
    painter.drawText(QRectF(0, 20, 640, 50), Qt::AlignCenter, "Dedicated to the teachers");
    painter.setFont(Font("Times New Roman", 16, false));
    painter.drawText(QRectF(0, 70, 640, 30), Qt::AlignCenter, "who showed us the way");
    return pixmap;
}

QPixmap ClosingPicture() {
    QPixmap pixmap = Canvas(200, 150, QColor(255, 255, 225));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    ProbitCurve(painter, QRectF(20, 15, 165, 115), QColor(0, 0, 200));
    // The upper left is free for the ladybird: at x = 62 the curve is still near the bottom axis,
    // at about y = 117.
    Ladybird(painter, QPointF(62, 48), 30, 40);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1, 1, 198, 148));
    return pixmap;
}
