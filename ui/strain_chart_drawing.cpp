#include "ui/strain_chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

// The chart's margins around its title, axes and plot, and around the legend.
constexpr double kMargin = 6;
constexpr double kLegendGap = 14;    // between two columns of the legend
constexpr double kSampleWidth = 28;  // the line and marker before a legend entry's name
constexpr double kMarkerSize = 10;

QColor Colour(const ChartColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QFont ChartFont(double points) {
    QFont font("Arial");
    font.setPointSizeF(points);
    return font;
}

QScatterSeries::MarkerShape Shape(StrainMarker marker) {
    switch (marker) {
    case StrainMarker::Circle:
        return QScatterSeries::MarkerShapeCircle;
    case StrainMarker::Square:
        return QScatterSeries::MarkerShapeRectangle;
    case StrainMarker::Triangle:
        return QScatterSeries::MarkerShapeTriangle;
    case StrainMarker::Diamond:
        return QScatterSeries::MarkerShapeRotatedRectangle;
    case StrainMarker::Star:
        return QScatterSeries::MarkerShapeStar;
    case StrainMarker::Pentagon:
        return QScatterSeries::MarkerShapePentagon;
    }
    return QScatterSeries::MarkerShapeCircle;
}

QPen LinePen(const StrainChartSeries& s) {
    QPen pen(Colour(s.colour), s.reference ? 4 : 2, s.reference ? Qt::SolidLine : Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The marker's outline centred on `centre`, as the chart's markers look.
QPainterPath MarkerPath(StrainMarker marker, QPointF centre, double size) {
    QPainterPath path;
    const double r = size / 2;
    const auto polygon = [&](int corners, double inner) {
        QPolygonF points;
        const int steps = inner > 0 ? 2 * corners : corners;
        for (int k = 0; k < steps; ++k) {
            const double radius = inner > 0 && k % 2 == 1 ? r * inner : r;
            const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / steps;
            points << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        path.addPolygon(points);
        path.closeSubpath();
    };
    switch (marker) {
    case StrainMarker::Circle:
        path.addEllipse(centre, r, r);
        break;
    case StrainMarker::Square:
        path.addRect(QRectF(centre - QPointF(r, r), QSizeF(size, size)));
        break;
    case StrainMarker::Triangle:
        polygon(3, 0);
        break;
    case StrainMarker::Diamond:
        polygon(4, 0);
        break;
    case StrainMarker::Star:
        polygon(5, 0.45);
        break;
    case StrainMarker::Pentagon:
        polygon(5, 0);
        break;
    }
    return path;
}

// One dataset in the legend: its line and marker, then its name.
struct LegendEntry {
    QString name;
    QPen line;  // none when the dataset has no fitted line
    QColor colour;
    StrainMarker marker = StrainMarker::Circle;
};

// The legend: each dataset's entry, in columns.
class StrainLegend : public QGraphicsItem {
public:
    StrainLegend(std::vector<LegendEntry> entries, QGraphicsItem* parent)
        : QGraphicsItem(parent), entries_(std::move(entries)), font_(ChartFont(8)) {
        const QFontMetricsF metrics(font_);
        entryHeight_ = std::max(metrics.height(), kMarkerSize) + 4;
        QStringList names;
        for (const LegendEntry& entry : entries_) {
            widths_.push_back(kSampleWidth + 6 + metrics.horizontalAdvance(entry.name));
            names << entry.name;
        }
        setData(kStrainLegendNames, names);
    }

    // Lays the entries out for a chart of `size`; gives where the legend went.
    const StrainLegendLayout& LayOut(const QSizeF& size) {
        prepareGeometryChange();
        layout_ = LayOutStrainLegend(widths_, entryHeight_, size.width() - 2 * kMargin,
                                     size.height() - 2 * kMargin, kLegendGap);
        return layout_;
    }

    QRectF boundingRect() const override { return QRectF(0, 0, layout_.width, layout_.height); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(font_);
        double x = 0;
        for (int column = 0; column < layout_.columns; ++column) {
            for (int row = 0; row < layout_.rows; ++row) {
                const std::size_t i = static_cast<std::size_t>(column * layout_.rows + row);
                if (i >= entries_.size()) break;
                const LegendEntry& entry = entries_[i];
                const double middle = row * entryHeight_ + entryHeight_ / 2;
                if (entry.line.style() != Qt::NoPen) {
                    painter->setPen(entry.line);
                    painter->drawLine(QPointF(x, middle), QPointF(x + kSampleWidth, middle));
                }
                painter->setPen(QPen(entry.colour.darker(150), 1));
                painter->setBrush(entry.colour);
                painter->drawPath(
                    MarkerPath(entry.marker, QPointF(x + kSampleWidth / 2, middle), kMarkerSize));
                painter->setPen(Qt::black);
                const QRectF text(x + kSampleWidth + 6, row * entryHeight_,
                                  layout_.columnWidths[static_cast<std::size_t>(column)], entryHeight_);
                painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, entry.name);
            }
            x += layout_.columnWidths[static_cast<std::size_t>(column)] + kLegendGap;
        }
    }

private:
    std::vector<LegendEntry> entries_;
    QFont font_;
    double entryHeight_ = 0;
    std::vector<double> widths_;
    StrainLegendLayout layout_;
};

// A chart that places its legend anew at each size and leaves it room.
class StrainQChart : public QChart {
public:
    // The legend names the datasets in their order in the set.
    void SetLegend(std::vector<LegendEntry> entries) {
        legend_ = new StrainLegend(std::move(entries), this);
        PlaceLegend(size());
    }

    // The legend's room is set before the chart lays itself out at its new
    // size, so that the plot takes what the legend leaves.
    void setGeometry(const QRectF& rect) override {
        PlaceLegend(rect.size());
        QChart::setGeometry(rect);
    }

private:
    void PlaceLegend(const QSizeF& size) {
        if (!legend_ || size.isEmpty()) return;
        QMarginsF margins(kMargin, kMargin, kMargin + 4, kMargin);
        const StrainLegendLayout& layout = legend_->LayOut(size);
        if (layout.beside) {
            margins.setRight(margins.right() + layout.width + kMargin);
            legend_->setPos(size.width() - kMargin - layout.width,
                            std::max(kMargin, (size.height() - layout.height) / 2));
        } else {
            margins.setBottom(margins.bottom() + layout.height + kMargin);
            legend_->setPos(std::max(kMargin, (size.width() - layout.width) / 2),
                            size.height() - kMargin - layout.height);
        }
        const QMargins whole = margins.toMargins();
        if (whole == this->margins()) return;
        setMargins(whole);
        // A plot area placed by hand (the chart area puts it on whole
        // pixels) would keep the room the legend had before.
        setPlotArea(QRectF());
    }

    StrainLegend* legend_ = nullptr;
};

// The smallest and largest x and y of every point and line of the chart.
struct Extent {
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void Take(const ChartPoint& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    bool Empty() const { return !(xMin <= xMax); }
};

}  // namespace

namespace {

// The dose axis: logarithmic over whole decades, or linear with a margin.
QAbstractAxis* MakeDoseAxis(const StrainChart& model, const Extent& extent) {
    if (model.logarithmicX) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setLabelFormat("%g");
        axis->setRange(std::pow(10.0, std::floor(std::log10(extent.xMin))),
                       std::pow(10.0, std::ceil(std::log10(extent.xMax))));
        axis->setMinorTickCount(8);
        axis->setMinorGridLineVisible(true);
        axis->setMinorGridLinePen(QPen(QColor(225, 225, 225), 1));
        return axis;
    }
    auto* axis = new QValueAxis;
    const double pad = std::max(0.05 * (extent.xMax - extent.xMin), 0.05);
    axis->setRange(extent.xMin - pad, extent.xMax + pad);
    axis->applyNiceNumbers();
    axis->setLabelFormat("%.4g");
    return axis;
}

// The response axis: mortality from 0 to 100 %, or the probits with a margin.
QValueAxis* MakeResponseAxis(const StrainChart& model, const Extent& extent) {
    auto* axis = new QValueAxis;
    if (model.view == StrainChartView::Mortality) {
        axis->setRange(0, 100);
        axis->setTickCount(6);
        axis->setLabelFormat("%.0f");
    } else {
        const double pad = std::max(0.05 * (extent.yMax - extent.yMin), 0.1);
        axis->setRange(extent.yMin - pad, extent.yMax + pad);
        axis->applyNiceNumbers();
        axis->setLabelFormat("%.4g");
    }
    return axis;
}

// Every line, then every marker over them, each in the model's drawing
// order: the reference's over the others'.
void AddStrainSeries(QChart* chart, const StrainChart& model, QAbstractAxis* x, QAbstractAxis* y) {
    const std::vector<int> order = StrainDrawingOrder(model);
    for (int i : order) {
        const StrainChartSeries& s = model.series[static_cast<std::size_t>(i)];
        if (s.line.empty()) continue;
        auto* line = new QLineSeries;
        line->setName(QString::fromStdString(s.label));
        line->setPen(LinePen(s));
        for (const ChartPoint& p : s.line) line->append(p.x, p.y);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    for (int i : order) {
        const StrainChartSeries& s = model.series[static_cast<std::size_t>(i)];
        auto* points = new QScatterSeries;
        points->setName(QString::fromStdString(s.legend));
        points->setMarkerShape(Shape(s.marker));
        points->setMarkerSize(s.marker == StrainMarker::Star ? 13 : kMarkerSize);
        points->setColor(Colour(s.colour));
        points->setBorderColor(Colour(s.colour).darker(150));
        for (const ChartPoint& p : s.points) points->append(p.x, p.y);
        chart->addSeries(points);
        points->attachAxis(x);
        points->attachAxis(y);
    }
}

}  // namespace

QChart* DrawStrainChart(const StrainChart& model) {
    auto* chart = new StrainQChart;
    chart->setTitle(QString::fromStdString(model.title));
    chart->setTitleFont(ChartFont(10));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMarginsF(kMargin, kMargin, kMargin + 4, kMargin).toMargins());
    chart->setAnimationOptions(QChart::NoAnimation);
    // The chart's own legend, which names every dataset whole, takes its place.
    chart->legend()->hide();

    if (model.series.empty()) {
        // Nothing to draw yet: no axes that would mean nothing.
        chart->setTitle("Add datasets to see their lines here");
        return chart;
    }

    Extent extent;
    for (const StrainChartSeries& s : model.series) {
        for (const ChartPoint& p : s.points) extent.Take(p);
        for (const ChartPoint& p : s.line) extent.Take(p);
    }
    if (extent.Empty()) extent = {1, 10, 0, 100};

    QAbstractAxis* x = MakeDoseAxis(model, extent);
    QValueAxis* y = MakeResponseAxis(model, extent);
    for (QAbstractAxis* axis : {x, static_cast<QAbstractAxis*>(y)}) {
        axis->setLabelsFont(ChartFont(8));
        axis->setTitleFont(ChartFont(9));
        axis->setGridLinePen(QPen(QColor(200, 200, 200), 1));
        axis->setLinePen(QPen(Qt::black, 1));
    }
    x->setObjectName("x axis");
    x->setTitleText(QString::fromStdString(model.xTitle));
    y->setObjectName("y axis");
    y->setTitleText(QString::fromStdString(model.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    AddStrainSeries(chart, model, x, y);

    std::vector<LegendEntry> entries;
    for (const StrainChartSeries& s : model.series) {
        entries.push_back({QString::fromStdString(s.legend),
                           s.line.empty() ? QPen(Qt::NoPen) : LinePen(s), Colour(s.colour), s.marker});
    }
    chart->SetLegend(std::move(entries));
    return chart;
}

QImage StrainChartImage(const StrainChart& model, const QSize& size, qreal pixelRatio) {
    QGraphicsScene scene;
    QChart* chart = DrawStrainChart(model);
    scene.addItem(chart);  // the scene deletes it
    chart->resize(size);
    // Laid out at once at this size, not when the event loop next runs.
    if (chart->layout()) chart->layout()->activate();
    QImage image(size * pixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
