#include "ui/chart_widget.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScatterSeries>
#include <QValueAxis>

#include "charts/chart_geometry.h"
#include "ui/dialogs.h"
#include "ui/print_support.h"
#include "ui/save_from_window.h"

namespace {

constexpr const char* kSaveImageTitle = "Save chart as image";

// The chart's length unit is the twip, the windows' own unit: markers at 15
// to a pixel. Pens at that scale would be a fraction of a pixel, so they have
// their own: the thinnest pen a chart writes (4, the thin statistic line) is
// one pixel and every further 8 twips add one, which keeps each pen apart
// from the others (4, 5, 20, 30, 40 draw 1, 1.125, 3, 4.25, 5.5 pixels) and
// in their order. No pen is thinner than a pixel.
double MarkerPixels(double length) {
    return length / 15.0;
}
double PenPixels(double length) {
    return std::max(1.0, 0.5 + length / 8.0);
}

QColor Colour(const ChartColour& colour) {
    return QColor(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                  std::clamp(colour.blue, 0, 255));
}

Qt::PenStyle QtPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::None:
        return Qt::NoPen;
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dashed:
        return Qt::DashLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    }
    return Qt::SolidLine;
}

QPen Pen(const ChartColour& colour, double length, PenStyle style) {
    QPen pen(Colour(colour), PenPixels(length), QtPenStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QFont Font(const std::string& family, double points) {
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(points > 0 ? points : 10);
    return font;
}

void Attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QValueAxis* MakeAxis(const ChartSurface& surface, int index) {
    const ChartAxis& settings = surface.Axis(index);
    const AxisRange range = AxisRangeOf(surface, index);
    auto* axis = new QValueAxis;
    axis->setObjectName(index == 0 ? "x axis" : "y axis");
    axis->setRange(range.minimum, range.maximum);
    axis->setTickCount(std::max(range.divisions, 1) + 1);
    axis->setLabelFormat("%.4g");
    axis->setTitleText(QString::fromStdString(settings.titleText));
    axis->setTitleVisible(settings.titleVisible);
    axis->setTitleFont(Font(settings.titleFont, settings.titleFontSize));
    axis->setLabelsFont(Font("Arial", 9));
    axis->setMinorGridLineVisible(false);
    axis->setGridLineVisible(settings.gridStyle != PenStyle::None);
    if (settings.gridStyle != PenStyle::None) {
        // One pixel in the colour written, black as a rule; the plot area is
        // placed on whole pixels (SnapPlotArea), so that the line covers one
        // row of pixels and is not smeared grey over two.
        QPen grid(settings.gridAutomaticColour ? QColor(192, 192, 192) : Colour(settings.gridColour), 1,
                  QtPenStyle(settings.gridStyle));
        grid.setCosmetic(true);
        axis->setGridLinePen(grid);
    }
    axis->setLinePen(QPen(Qt::black, 1));
    return axis;
}

QChart* MakeChart(const ChartSurface& surface) {
    auto* chart = new QChart;
    chart->setTitle(QString::fromStdString(surface.titleText));
    chart->setTitleFont(Font(surface.titleFont, surface.titleFontSize));
    chart->legend()->setVisible(surface.legendShown);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 6, 12, 6));
    chart->setAnimationOptions(QChart::NoAnimation);

    // Each axis scaled to its own data.
    QValueAxis* x = MakeAxis(surface, 0);
    QValueAxis* y = MakeAxis(surface, 1);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // Lines first, then the statistic lines, then the markers on top of them.
    for (int column : kSeriesColumns) {
        if (!SeriesShown(surface, column)) continue;
        const ChartSeries& settings = surface.Series(column);
        if (!settings.showLine || settings.lineStyle == PenStyle::None) continue;
        auto* line = new QLineSeries;
        line->setName(QString("series %1 line").arg(column));
        line->setPen(Pen(settings.lineColour, settings.lineWidth, settings.lineStyle));
        for (const ChartPoint& p : SeriesPoints(surface, column)) line->append(p.x, p.y);
        Attach(chart, line, x, y);
    }
    for (int column : kSeriesColumns) {
        const auto segment = StatisticLine(surface, column);
        if (!segment) continue;
        const ChartSeries& settings = surface.Series(column);
        auto* line = new QLineSeries;
        line->setName(QString("series %1 statistic line").arg(column));
        line->setPen(
            Pen(settings.statisticLineColour, settings.statisticLineWidth, settings.regressionStyle));
        line->append(segment->from.x, segment->from.y);
        line->append(segment->to.x, segment->to.y);
        Attach(chart, line, x, y);
    }
    for (int column : kSeriesColumns) {
        if (!SeriesShown(surface, column)) continue;
        const ChartSeries& settings = surface.Series(column);
        if (!settings.markerVisible) continue;
        auto* markers = new QScatterSeries;
        markers->setName(QString("series %1 markers").arg(column));
        // Automatic markers: the chart's own choice, squares for the first
        // series and circles for the others.
        const MarkerStyle style = settings.automaticMarkers ? (column == 1 ? MarkerStyle::FilledSquare
                                                                           : MarkerStyle::FilledCircle)
                                                            : settings.markerStyle;
        markers->setMarkerShape(style == MarkerStyle::FilledCircle
                                    ? QScatterSeries::MarkerShapeCircle
                                    : QScatterSeries::MarkerShapeRectangle);
        markers->setMarkerSize(MarkerPixels(settings.markerSize));
        markers->setBrush(Colour(settings.markerFill));
        markers->setPen(
            Pen(settings.markerOutlineColour, settings.markerOutlineWidth, settings.markerOutlineStyle));
        for (const ChartPoint& p : SeriesPoints(surface, column)) markers->append(p.x, p.y);
        Attach(chart, markers, x, y);
    }
    return chart;
}

// Qt Charts cuts a series' markers at the edges of the plot area. On an axis
// of doses, which starts at 0, the control's marker at dose 0 would show only
// its inner half: there the markers, the squares and circles in a group of
// the item that holds them, are drawn whole. (The lines keep to the plot
// area: they are cut where they are painted.)
void LetMarkersStandOnTheEdges(QGraphicsItem* item) {
    for (QGraphicsItem* child : item->childItems()) LetMarkersStandOnTheEdges(child);
    if (!(item->flags() & QGraphicsItem::ItemClipsChildrenToShape)) return;
    const QList<QGraphicsItem*> children = item->childItems();
    const bool holdsMarkers =
        !children.isEmpty() && std::all_of(children.begin(), children.end(), [](QGraphicsItem* c) {
            const QList<QGraphicsItem*> marks = c->childItems();
            return c->type() == QGraphicsItemGroup::Type &&
                   std::all_of(marks.begin(), marks.end(), [](QGraphicsItem* mark) {
                       return mark->type() == QGraphicsRectItem::Type ||
                              mark->type() == QGraphicsEllipseItem::Type;
                   });
        });
    if (holdsMarkers) item->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
}

QString Ending(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

}  // namespace

ChartWidget::ChartWidget(Dialogs& dialogs, QWidget* parent) : QChartView(parent), dialogs_(dialogs) {
    setAccessibleName("Chart");
    // Reached with Tab like a button, and pressed like one.
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::Box);
    saveImage_ = new QAction("Save chart as image...", this);
    saveImage_->setObjectName("saveChartAsImage");
    connect(saveImage_, &QAction::triggered, this, &ChartWidget::SaveChartAsImage);
    addAction(saveImage_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Nothing to draw yet: the chart is made when there is one to show,
    // which keeps it out of the program's start-up.
    setVisible(shown_.visible);
}

void ChartWidget::Render(const ChartSurface& surface) {
    shown_ = surface;
    QChart* previous = chart();
    QChart* drawn = MakeChart(surface);
    connect(drawn, &QChart::plotAreaChanged, this, [this, drawn] { SnapPlotArea(drawn); });
    setChart(drawn);
    if (surface.Axis(0).nonNegative) LetMarkersStandOnTheEdges(drawn);
    delete previous;
    setVisible(surface.visible);
}

void ChartWidget::ShowChart(QChart* drawn, const std::string& title) {
    shown_ = ChartSurface();
    shown_.titleText = title;
    shown_.visible = true;
    QChart* previous = chart();
    connect(drawn, &QChart::plotAreaChanged, this, [this, drawn] { SnapPlotArea(drawn); });
    setChart(drawn);
    delete previous;
    setVisible(true);
}

void ChartWidget::SnapPlotArea(QChart* drawn) {
    // The grid lines lie at the plot area's top plus whole steps of its
    // height: with the top on the middle of a pixel row and a height of
    // whole pixels for each division, every one of them lies on the middle
    // of a row. The area only shrinks, by less than a pixel per division.
    const QList<QAbstractAxis*> vertical = drawn->axes(Qt::Vertical);
    const auto* y = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(vertical.front());
    const QRectF area = drawn->plotArea();
    if (!y || area.isEmpty()) return;
    const int divisions = std::max(y->tickCount() - 1, 1);
    const double left = std::floor(area.left()) + 0.5;
    const double top = std::floor(area.top()) + 0.5;
    const double height = std::floor((area.bottom() - top) / divisions) * divisions;
    const QRectF snapped(left, top, area.right() - left, height);
    if (height > 0 && snapped != area) drawn->setPlotArea(snapped);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    // A new size lays the chart out anew, and the plot area is placed again.
    if (QChart* drawn = chart()) drawn->setPlotArea(QRectF());
    QChartView::resizeEvent(event);
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QChartView::mousePressEvent(event);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    QChartView::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat()) emit clicked();
        return;
    }
    QChartView::keyPressEvent(event);
}

void ChartWidget::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    viewport()->update();
}

void ChartWidget::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void ChartWidget::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (!hasFocus()) return;
    // A frame in the highlight colour just inside the border, wide enough to
    // be seen against the chart's white.
    QPainter painter(viewport());
    QPen frame(palette().color(QPalette::Highlight), 3);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

QString ChartWidget::WriteImage(const QString& path) {
    const QString ending = Ending(path);
    const QSize size = this->size();
    QSaveFile file(path);
    if (ending != "png" && ending != "svg" && ending != "pdf")
        return "the name must end in .png, .svg or .pdf";
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();

    bool drawn = false;
    if (ending == "png") {
        // Twice the screen's resolution, for print.
        QImage image(size * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            render(&painter, QRectF(QPointF(0, 0), size), rect());
        }
        drawn = image.save(&file, "PNG");
    } else if (ending == "svg") {
        QString problem;
        const PrintSupport* printing = LoadPrintSupport(&problem);
        if (!printing) {
            file.cancelWriting();
            return "SVG drawing is not available: " + problem;
        }
        const QString title = QString::fromStdString(shown_.titleText);
        const QString description = "Chart of a probit analysis";
        drawn = printing->writeSvg(
            &file, &size, &title, &description,
            [](QPainter* painter, void* chart) {
                auto* view = static_cast<ChartWidget*>(chart);
                view->render(painter, QRectF(QPointF(0, 0), view->size()), view->rect());
            },
            this);
    } else {
        QPdfWriter pdf(&file);
        pdf.setCreator("probit-analysis");
        pdf.setTitle(QString::fromStdString(shown_.titleText));
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(size) * 0.75, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (painter.begin(&pdf)) {
            render(&painter, QRectF(QPointF(0, 0), size), rect());
            drawn = painter.end();
        }
    }
    if (!drawn) {
        file.cancelWriting();
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : QString("the image could not be drawn");
    }
    if (!file.commit()) return file.errorString();
    return {};
}

void ChartWidget::SaveChartAsImage() {
    QWidget* window = this->window();
    QString path = dialogs_.SaveFileName(window, "Save chart as image",
                                         "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)",
                                         suggestedImagePath_);
    if (path.isEmpty()) return;
    if (Ending(path).isEmpty()) {
        // The dialog asked about the name as typed; the name with its ending may exist too.
        path += ".png";
        if (QFileInfo::exists(path) &&
            !dialogs_.Question(window, QString("%1 exists. Replace it?").arg(QuotedInMessage(path)),
                               kSaveImageTitle))
            return;
    }
    const QString inTheWay = dataFiles_ ? DataFileInTheWay(dataFiles_(), path) : QString();
    const QString error = inTheWay.isEmpty() ? WriteImage(path) : inTheWay;
    if (!error.isEmpty()) {
        dialogs_.MessageBox(window, QString("Cannot write %1: %2.").arg(QuotedInMessage(path), error),
                            kSaveImageTitle);
        return;
    }
    emit imageSaved(path);
}
