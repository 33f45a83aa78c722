#include "ui/diagnostic_chart_drawing.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "ui/window_layout.h"

namespace {

QColor ColourOf(const ChartColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QBrush FillBrush(DiagnosticFill fill, const QColor& colour) {
    switch (fill) {
    case DiagnosticFill::Open:
        return QBrush(Qt::white);
    case DiagnosticFill::Light:
        return QBrush(QColor(colour.red(), colour.green(), colour.blue(), 90));
    case DiagnosticFill::Solid:
        return QBrush(colour);
    case DiagnosticFill::Cross:
        return QBrush(colour, Qt::DiagCrossPattern);
    }
    return QBrush(colour);
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

QChart* DrawDiagnosticChart(const DiagnosticChart& model) {
    auto* chart = new QChart;
    chart->setTitle(Q(model.title));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const int count = static_cast<int>(model.points.size());
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, std::max(0, count - 1) + 0.5);
    // Upright, a label takes the plot's height rather than its test's width.
    x->setLabelsAngle(-90);
    x->setGridLineVisible(false);
    QFont small = x->labelsFont();
    small.setPointSize(7);
    x->setLabelsFont(small);
    for (int i = 0; i < count; ++i) {
        const DiagnosticChartPoint& point = model.points[static_cast<std::size_t>(i)];
        // Category labels must differ; the index keeps two alike apart.
        x->append(Q(point.label + " " + point.detail) + QString(i, QChar(0x200B)), i);
    }
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    y->setTickCount(11);
    y->setLabelFormat("%d");
    y->setTitleText(Q(model.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    for (const DiagnosticThresholdLine& line : model.thresholds) {
        auto* series = new QLineSeries;
        series->setName(Q(line.label));
        series->append(-0.5, line.percent);
        series->append(std::max(0, count - 1) + 0.5, line.percent);
        series->setPen(QPen(QColor(90, 90, 90), 1.2, Qt::DashLine));
        Attach(chart, series, x, y);
    }
    for (int i = 0; i < count; ++i) {
        const DiagnosticChartPoint& point = model.points[static_cast<std::size_t>(i)];
        auto* bar = new QLineSeries;
        bar->append(i, point.lower);
        bar->append(i, point.upper);
        bar->setPen(QPen(ColourOf(point.colour), 2));
        Attach(chart, bar, x, y);
        chart->legend()->markers(bar).front()->setVisible(false);
    }
    // One series of markers per category, named by its word in the legend.
    for (int c = 0; c < 4; ++c) {
        auto* markers = new QScatterSeries;
        const QColor colour = ColourOf(kDiagnosticColours[c]);
        markers->setName(Q(model.legend[static_cast<std::size_t>(c)]));
        markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        markers->setMarkerSize(11);
        markers->setPen(QPen(colour, 2));
        markers->setBrush(FillBrush(FillOf(static_cast<Category>(c)), colour));
        bool any = false;
        for (int i = 0; i < count; ++i) {
            const DiagnosticChartPoint& point = model.points[static_cast<std::size_t>(i)];
            if (static_cast<int>(point.category) != c) continue;
            markers->append(i, point.mortality);
            any = true;
        }
        Attach(chart, markers, x, y);
        if (!any) chart->legend()->markers(markers).front()->setVisible(false);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSize(7);
    chart->legend()->setFont(legendFont);
    return chart;
}
