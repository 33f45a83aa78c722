#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include "charts/chart_drawing.h"
#include "charts/chart_geometry.h"
#include "core/model_fit.h"
#include "teaching/quotations.h"
#include "tests/test_support.h"
#include "tests/ui/box_cells.h"
#include "tests/ui/program_fixture.h"
#include "ui/chart_widget.h"
#include "ui/large_graphs_window.h"
#include "ui/main_window.h"

namespace {

// Row 0 is the control and rows 1 to 5 are the doses, which is why loops over observed points
// below run from 1 to 5.
const std::vector<DoseRow>& kExample = kExampleRows;

// The drawn series of a chart by name ("series 1 markers", "series 3 line",
// "series 1 statistic line"); null when the chart does not draw it.
template <class S>
S* Drawn(ChartWidget& widget, const QString& name) {
    for (QAbstractSeries* series : widget.chart()->series()) {
        // The cast also gives null when a series has the right name but another type, so a check
        // against null covers both the name and the kind of series.
        if (series->name() == name) return qobject_cast<S*>(series);
    }
    return nullptr;
}

QValueAxis* Axis(ChartWidget& widget, Qt::Orientation orientation) {
    const auto axes = widget.chart()->axes(orientation);
    // Takes the first axis of that direction. The result is null when there is none or when it is
    // not a value axis.
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

std::vector<QString> SeriesNames(ChartWidget& widget) {
    std::vector<QString> names;
    for (QAbstractSeries* series : widget.chart()->series()) names.push_back(series->name());
    // Sorted, so a test compares which series are drawn and not the order in which they were
    // added.
    std::sort(names.begin(), names.end());
    return names;
}

// The renderer alone, offscreen: what each chart must contain.
class ChartRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        run = FitModel(DatasetOfRows(kExample));
        ASSERT_TRUE(run.Fitted());
        surface.visible = true;
        widget.resize(700, 480);
    }

    ModelFit run;
    ChartSurface surface;
    // Must stay above the widget: members are built in the order they are declared and destroyed
    // in reverse, and the widget is constructed with these dialogs.
    ScriptedDialogs dialogs;
    ChartWidget widget{dialogs};
};

TEST_F(ChartRendererTest, FiducialChartDrawsTheLineTheBandAndTheObservedPoints) {
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, run));
    widget.Render(surface);
    EXPECT_EQ(widget.chart()->title(), QString::fromStdString(surface.titleText));
    EXPECT_FALSE(widget.chart()->legend()->isVisible());
    EXPECT_EQ(SeriesNames(widget),
              (std::vector<QString>{"series 1 line", "series 1 markers", "series 3 line",
                                    "series 5 line", "series 7 markers"}));
    auto* line = Drawn<QLineSeries>(widget, "series 1 line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 15);
    EXPECT_EQ(line->pen().style(), Qt::DashDotLine);
    for (const char* band : {"series 3 line", "series 5 line"}) {
        auto* limit = Drawn<QLineSeries>(widget, band);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->pen().style(), Qt::DashLine);
        // Width 40 against 30 of the fitted line and 160 of the markers.
        EXPECT_GT(limit->pen().widthF(), line->pen().widthF());
        EXPECT_GT(Drawn<QScatterSeries>(widget, "series 7 markers")->markerSize(),
                  limit->pen().widthF());
    }
    auto* fitted = Drawn<QScatterSeries>(widget, "series 1 markers");
    auto* observed = Drawn<QScatterSeries>(widget, "series 7 markers");
    ASSERT_TRUE(fitted && observed);
    EXPECT_EQ(fitted->markerShape(), QScatterSeries::MarkerShapeCircle);
    EXPECT_EQ(fitted->brush().color(), QColor(255, 0, 0));
    EXPECT_EQ(observed->markerShape(), QScatterSeries::MarkerShapeRectangle);
    EXPECT_EQ(observed->brush().color(), QColor(0, 0, 255));
    EXPECT_EQ(observed->count(), 15);  // the 5th observed point repeated in rows 6 to 15
    EXPECT_EQ(Axis(widget, Qt::Vertical)->titleText(), "Probit");
    EXPECT_EQ(Axis(widget, Qt::Horizontal)->titleText(), "log (dose)");
}

TEST_F(ChartRendererTest, ProbitMortalityAxisRunsFromMinus1To105In10Divisions) {
    // This curve is drawn from its own object and takes nothing from the analysis.
    ProbitMortalityCurve curve;
    ShowProbitMortality(surface, curve);
    widget.Render(surface);
    QValueAxis* y = Axis(widget, Qt::Vertical);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), -1);
    EXPECT_EQ(y->max(), 105);
    // Eleven ticks count both ends, which makes ten divisions of 10.6 each over the 106 units from
    // -1 to 105.
    EXPECT_EQ(y->tickCount(), 11);
    EXPECT_TRUE(y->isGridLineVisible());
    QValueAxis* x = Axis(widget, Qt::Horizontal);
    EXPECT_FALSE(x->isGridLineVisible());
    EXPECT_LT(x->min(), 0.1);
    EXPECT_GT(x->max(), 10.0);
    auto* line = Drawn<QLineSeries>(widget, "series 1 line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 100);
    EXPECT_EQ(line->pen().style(), Qt::SolidLine);
    EXPECT_EQ(Drawn<QScatterSeries>(widget, "series 1 markers")->count(), 100);
}

TEST_F(ChartRendererTest, LeastSquaresLineEndsAtTheSmallestAndLargestLogDose) {
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, run));
    ShowProbitwith5(surface, run);
    widget.Render(surface);
    auto* statistic = Drawn<QLineSeries>(widget, "series 1 statistic line");
    ASSERT_NE(statistic, nullptr);
    ASSERT_EQ(statistic->count(), 2);
    const auto expected = StatisticLine(surface, 1);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(statistic->at(0), QPointF(run.rows[0].logDose, expected->from.y));
    EXPECT_EQ(statistic->at(1), QPointF(run.rows[4].logDose, expected->to.y));
    EXPECT_EQ(statistic->pen().color(), QColor(128, 128, 255));
    // The probit-5 line as the fiducial chart left series 3: dashed and thick.
    auto* probit5 = Drawn<QLineSeries>(widget, "series 3 line");
    ASSERT_NE(probit5, nullptr);
    EXPECT_EQ(probit5->pen().style(), Qt::DashLine);
    EXPECT_EQ(probit5->count(), 5);
    EXPECT_GT(probit5->pen().widthF(), statistic->pen().widthF());
    // No marker is cut by the plot's frame: the automatic ranges leave room.
    QValueAxis* y = Axis(widget, Qt::Vertical);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_GT(run.rows[static_cast<std::size_t>(i - 1)].empiricalValue, y->min());
        EXPECT_LT(run.rows[static_cast<std::size_t>(i - 1)].empiricalValue, y->max());
    }
}

TEST_F(ChartRendererTest, PensOfDifferentWidthsDrawDifferentlyInTheirOrder) {
    // The thin statistic line (4) of the probit chart with probit = 5, the
    // markers' hairline outline (5), the least-squares line of the large
    // window (20), the fitted line (30) and the band (40) of a fiducial chart.
    std::vector<std::pair<const char*, double>> pens;
    ShowProbitwith5(surface, run);
    widget.Render(surface);
    pens.push_back(
        {"statistic line 4", Drawn<QLineSeries>(widget, "series 1 statistic line")->pen().widthF()});
    pens.push_back({"outline 5", Drawn<QScatterSeries>(widget, "series 1 markers")->pen().widthF()});
    LargeGraphs::ShowProbitPlot(surface, run);
    widget.Render(surface);
    pens.push_back(
        {"statistic line 20", Drawn<QLineSeries>(widget, "series 1 statistic line")->pen().widthF()});
    ASSERT_TRUE(ShowProbitWithFLofLD(surface, run));
    widget.Render(surface);
    pens.push_back({"line 30", Drawn<QLineSeries>(widget, "series 1 line")->pen().widthF()});
    pens.push_back({"band 40", Drawn<QLineSeries>(widget, "series 3 line")->pen().widthF()});

    EXPECT_GE(pens.front().second, 1.0) << "the thinnest pen is still drawn";
    for (std::size_t i = 1; i < pens.size(); ++i) {
        EXPECT_GT(pens[i].second, pens[i - 1].second)
            << pens[i].first << " against " << pens[i - 1].first;
    }
    // A line of 20 is clearly more than the hairline, not a third of a pixel more.
    EXPECT_GE(pens[2].second, 2 * pens[1].second);
}

// Darkness (0 white, 255 black) of the rows of one column of the drawn chart.
std::vector<int> ColumnDarkness(ChartWidget& widget, int x) {
    // Grabs the whole widget, so x counts from the widget's own left edge and not from the plot's.
    // A grey value runs from 0 for black to 255 for white and is turned round here.
    const QImage image = widget.grab().toImage();
    std::vector<int> darkness;
    for (int y = 0; y < image.height(); ++y) darkness.push_back(255 - qGray(image.pixel(x, y)));
    return darkness;
}

TEST_F(ChartRendererTest, EveryYGridLineIsOneBlackRowOfPixels) {
    ProbitMortalityCurve curve;
    struct Chart {
        const char* name;
        std::function<void(ChartSurface&)> draw;
        QSize size;
    };
    const Chart charts[] = {
        {"probit chart, main window", [&](ChartSurface& s) { ShowProbitPlot(s, run); }, QSize(697, 480)},
        {"probit-mortality curve", [&](ChartSurface& s) { ShowProbitMortality(s, curve); },
         QSize(697, 480)},
        {"probit chart, large window", [&](ChartSurface& s) { LargeGraphs::ShowProbitPlot(s, run); },
         QSize(1063, 634)},
    };
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        ChartWidget drawn(dialogs);
        drawn.resize(chart.size);
        chart.draw(surface);
        drawn.Render(surface);
        drawn.show();
        // The chart is laid out, its plot area placed on whole pixels, and laid out again.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        const QRectF area = drawn.chart()->plotArea();
        QValueAxis* y = Axis(drawn, Qt::Vertical);
        ASSERT_TRUE(y && y->isGridLineVisible() && !area.isEmpty());
        EXPECT_EQ(y->gridLinePen().color(), QColor(Qt::black));
        // A column just inside the plot's left edge, where no point lies.
        const auto toWidget = [&](QPointF scene) {
            return drawn.mapFromScene(scene) + drawn.viewport()->pos();
        };
        const std::vector<int> darkness =
            ColumnDarkness(drawn, toWidget(QPointF(area.left() + 3, area.top())).x());
        const int divisions = y->tickCount() - 1;
        for (int i = 0; i <= divisions; ++i) {
            const int row =
                toWidget(QPointF(area.left(), area.top() + i * area.height() / divisions)).y();
            // The rows around the line: one is black, the others stay light.
            int black = 0;
            int grey = 0;
            for (int r = std::max(row - 3, 0); r <= row + 3 && r < int(darkness.size()); ++r) {
                if (darkness[r] >= 215) {
                    ++black;
                } else if (darkness[r] > 64) {
                    ++grey;
                }
            }
            EXPECT_EQ(black, 1) << "grid line " << i << " near row " << row;
            // The x axis line runs along the bottom one, beside it.
            if (i < divisions) {
                EXPECT_EQ(grey, 0) << "grid line " << i << " near row " << row;
            }
        }
    }
}

// An axis of doses starts at 0, where the control stands: its marker is drawn
// whole across the axis, not cut to the half inside the plot.
TEST_F(ChartRendererTest, TheControlStandsWholeOnAnAxisOfDosesThatStartsAtZero) {
    ShowMortality(surface, run);
    widget.Render(surface);
    widget.show();
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    ASSERT_EQ(Axis(widget, Qt::Horizontal)->min(), 0);
    const QPointF control = widget.chart()->mapToPosition(QPointF(0, 0));
    ASSERT_NEAR(control.x(), widget.chart()->plotArea().left(), 1);
    const QImage image = widget.grab().toImage();
    // Within the marker (about 11 pixels wide), left of the axis and right of it.
    for (int dx : {-3, 3}) {
        const QPoint pixel = widget.mapFromScene(control + QPointF(dx, 0)) + widget.viewport()->pos();
        const QColor colour = image.pixelColor(pixel);
        EXPECT_TRUE(colour.blue() >= 150 && colour.red() <= 60 && colour.green() <= 60)
            << dx << " pixels from the control: " << colour.name().toStdString();
    }
}

TEST_F(ChartRendererTest, PointsThatDoNotExistAreLeftOutAndAHiddenSurfaceHidesTheArea) {
    ShowMortality(surface, FitModel(Dataset{}));
    widget.Render(surface);
    auto* markers = Drawn<QScatterSeries>(widget, "series 1 markers");
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->count(), 0);

    ChartSurface hidden;
    widget.show();
    widget.Render(hidden);
    EXPECT_FALSE(widget.isVisible());
}

// Both windows, as a user drives them.
class ChartWindowsTest : public ProgramFixture {
protected:
    void SetUp() override {
        form = ShowActive<MainWindow>(WindowKey::MainWindow);
        ASSERT_NE(form, nullptr);
        mainChart = Main<ChartWidget>(Chart);
        ASSERT_NE(mainChart, nullptr);
    }

    QPushButton* Button(QWidget* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    void Click(QWidget* window, const char* name) {
        QTest::mouseClick(Button(window, name), Qt::LeftButton);
    }
    // The main window's controls by their role (ui/main_window_controls.h).
    using enum MainControl;
    template <class W>
    W* Main(MainControl role) {
        auto* control = form->findChild<W*>(Control(role).objectName);
        EXPECT_NE(control, nullptr) << Control(role).objectName;
        return control;
    }
    BoxCell Grid(DoseRowValue column, int row) {
        return BoxCell(Main<BoxTableView>(DoseGrid), row, static_cast<int>(column));
    }
    QPushButton* Button(MainControl role) { return Main<QPushButton>(role); }
    void Click(MainControl role) { QTest::mouseClick(Button(role), Qt::LeftButton); }
    void ClickChart(ChartWidget* chart) { QTest::mouseClick(chart->viewport(), Qt::LeftButton); }
    std::string Title(ChartWidget* chart) { return chart->Shown().titleText; }

    void RunRows(const std::vector<const char*>& rows) {
        auto* doseCount = Main<QLineEdit>(DoseCount);
        doseCount->setText(QString::number(rows.size() / 3));
        QTest::keyClick(doseCount, Qt::Key_Return);
        for (std::size_t i = 0; i < rows.size(); ++i)
            Grid(kGridColumns[i % 3].value, static_cast<int>(i / 3)).Replace(rows[i]);
        Click(UseTheseData);
        Click(Run);
    }
    void RunTheExample() {
        std::vector<const char*> texts;
        for (const auto& row : kExampleRowTexts) texts.insert(texts.end(), row, row + 3);
        RunRows(texts);
    }

    // "L": the large window in front, the main window hidden.
    LargeGraphsWindow* OpenLarge() {
        Click(LargeGraph);
        auto* large = qobject_cast<LargeGraphsWindow*>(navigator.Loaded(WindowKey::LargeGraphs));
        EXPECT_NE(large, nullptr);
        if (!large) return nullptr;
        EXPECT_TRUE(large->isVisible());
        EXPECT_FALSE(form->isVisible());
        largeChart = large->findChild<ChartWidget*>("Chart1");
        return large;
    }

    bool HasLeastSquaresLine(ChartWidget* chart) {
        // Only whether the line is drawn matters here. Its position and pen are checked in the
        // renderer tests above.
        return Drawn<QLineSeries>(*chart, "series 1 statistic line") != nullptr;
    }

    MainWindow* form = nullptr;
    ChartWidget* mainChart = nullptr;
    // Stays null until OpenLarge has found the window.
    ChartWidget* largeChart = nullptr;
};

TEST_F(ChartWindowsTest, ButtonsAndClicksOfTheMainChart) {
    // Start-up: no chart; only the probit–mortality curve can be asked for.
    EXPECT_FALSE(mainChart->isVisible());
    for (MainControl button : {MortalityDoseChart, ProbitDoseChart, LargeGraph})
        EXPECT_FALSE(Button(button)->isEnabled()) << Control(button).objectName;
    EXPECT_TRUE(Button(ProbitMortalityChart)->isEnabled());
    Click(ProbitMortalityChart);
    EXPECT_TRUE(mainChart->isVisible());
    EXPECT_EQ(Title(mainChart), "Probit-Mortality curve");

    RunTheExample();
    EXPECT_TRUE(mainChart->isVisible());
    EXPECT_EQ(Title(mainChart).rfind("Fiducial limits of log(LDx)", 0), 0u) << Title(mainChart);
    EXPECT_TRUE(Button(MortalityDoseChart)->hasFocus());
    Click(MortalityDoseChart);
    EXPECT_EQ(Title(mainChart), "Mortality vs. dose");
    EXPECT_EQ(Drawn<QScatterSeries>(*mainChart, "series 1 markers")->count(), 6);
    Click(ProbitDoseChart);
    EXPECT_EQ(Title(mainChart), "Observed");

    // The click cycle does not depend on the chart shown: the first click
    // gives the observed probits.
    auto* quote = Main<QLabel>(GridQuotation);
    const QFont quoteFont = quote->font();
    const std::vector<std::string> cycle = {"Observed",
                                            "Fiducial limits of log(LDx)",
                                            "Fiducial limits of probit",
                                            "Probit vs. log(dose)",
                                            "Mortality vs. dose",
                                            "Observed"};
    for (const std::string& title : cycle) {
        ClickChart(mainChart);
        EXPECT_EQ(Title(mainChart).rfind(title, 0), 0u) << Title(mainChart);
        const auto& sayings = Quotations();
        EXPECT_NE(std::find_if(sayings.begin(), sayings.end(),
                               [&](const std::string& saying) {
                                   return QuotationAsShown(saying) == quote->text().toStdString();
                               }),
                  sayings.end());
    }
    EXPECT_EQ(quote->font(), quoteFont);

    // An edit disables the chart buttons and takes the chart of the old data away.
    Grid(DoseRowValue::DeadCount, 1).Append("1");
    for (MainControl button : {MortalityDoseChart, ProbitDoseChart, LargeGraph})
        EXPECT_FALSE(Button(button)->isEnabled()) << Control(button).objectName;
    EXPECT_FALSE(mainChart->isVisible());
    // The curve needs no data and still shows; a click on it changes the
    // quotation but draws nothing of the results that are gone.
    Click(ProbitMortalityChart);
    ASSERT_TRUE(mainChart->isVisible());
    const int clicks = program.charts.chartClickCount;
    const QString quoteBefore = quote->text();
    bool quoteChanged = false;
    for (int click = 0; click < 5; ++click) {
        ClickChart(mainChart);
        EXPECT_EQ(Title(mainChart), "Probit-Mortality curve") << click;
        quoteChanged = quoteChanged || quote->text() != quoteBefore;
    }
    EXPECT_TRUE(quoteChanged);
    EXPECT_EQ(program.charts.chartClickCount, clicks);

    // A Run of the data draws its first chart, and the cycle goes on from there.
    QLineEdit* box = Grid(DoseRowValue::DeadCount, 1).Open();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    Click(Run);
    EXPECT_TRUE(mainChart->isVisible());
    ClickChart(mainChart);
    EXPECT_EQ(Title(mainChart).rfind("Fiducial limits of log(LDx)", 0), 0u) << Title(mainChart);
}

TEST_F(ChartWindowsTest, TheMainChartIsReachedWithTabFramedWhenFocusedAndPressedWithSpaceOrEnter) {
    RunTheExample();
    // After Run (disabled once it is done) comes the chart.
    Button(UseTheseData)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mainChart);

    // A frame in the highlight colour shows that the chart has the focus.
    const QPoint corner = mainChart->viewport()->geometry().topLeft() + QPoint(1, 1);
    // The colour is taken from the widget's palette, so the test holds under any colour scheme.
    // The second grab, with the focus elsewhere, shows that the pixel is not that colour all the
    // time.
    const QColor highlight = mainChart->palette().color(QPalette::Highlight);
    EXPECT_EQ(mainChart->grab().toImage().pixelColor(corner), highlight);
    Button(MortalityDoseChart)->setFocus();
    EXPECT_NE(mainChart->grab().toImage().pixelColor(corner), highlight);

    // Space and Enter step through the charts as a click does; other keys do not.
    mainChart->setFocus();
    // The letter A repeats the title before it. The key after it gives the second step and not the
    // third, which shows that A did not move the counter either. Return and the keypad's Enter are
    // separate keys in Qt and are both tried.
    const struct {
        Qt::Key key;
        const char* title;
    } presses[] = {{Qt::Key_Space, "Observed"},
                   {Qt::Key_A, "Observed"},
                   {Qt::Key_Return, "Fiducial limits of log(LDx)"},
                   {Qt::Key_Enter, "Fiducial limits of probit"}};
    for (const auto& press : presses) {
        QTest::keyClick(mainChart, press.key);
        EXPECT_EQ(Title(mainChart).rfind(press.title, 0), 0u) << Title(mainChart);
        EXPECT_EQ(QApplication::focusWidget(), mainChart);
    }
}

TEST_F(ChartWindowsTest, WithoutFiducialLimitsRunShowsTheProbitChartAndTheirClicksChangeNothing) {
    RunRows({"0", "49", "0", "1", "50", "20", "2", "50", "21", "4", "50", "25"});
    ASSERT_GT(session.RunFit().line.gValue, 1);
    EXPECT_EQ(Title(mainChart), "Observed");
    ClickChart(mainChart);  // 1: B
    const std::string before = Title(mainChart);
    for (int click = 2; click <= 3; ++click) {
        ClickChart(mainChart);
        EXPECT_EQ(program.charts.chartClickCount, click);
        EXPECT_EQ(Title(mainChart), before);
    }
    ClickChart(mainChart);
    EXPECT_EQ(Title(mainChart), "Probit vs. log(dose)");

    LargeGraphsWindow* large = OpenLarge();
    ASSERT_NE(large, nullptr);
    const ChartSurface opening = largeChart->Shown();
    Click(large, "cmdFL");
    Click(large, "cmdFLofLogDose");
    EXPECT_EQ(largeChart->Shown(), opening);
}

TEST_F(ChartWindowsTest, LargeWindowKeepsItsSettingsUntilItsCloseBoxUnloadsIt) {
    RunTheExample();
    LargeGraphsWindow* large = OpenLarge();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->windowTitle(), "Large graphs");
    EXPECT_EQ(large->size(), QSize(16305 / 15, 10440 / 15));
    EXPECT_EQ(Title(largeChart), "Mortality vs. dose");
    EXPECT_FALSE(HasLeastSquaresLine(largeChart));  // a fresh chart has no regression flag

    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"Command1", "Mortality vs. dose"},
        {"Command2", "Probit vs. log(dose)"},
        {"cmdFL", "Fiducial limits of probit vs. log(LDx) (x=1,5,10,20,...,90,95,99, 99.9"},
        {"cmdFLofLogDose", "Fiducial limits of log(LDx) (x=1,5,10,20,...,90,95,99)."},
        {"Command3", "Probit vs. log(dose)"},
    };
    for (const auto& [name, title] : buttons) {
        Click(large, name);
        EXPECT_EQ(Title(largeChart).rfind(title, 0), 0u) << name << ": " << Title(largeChart);
    }
    EXPECT_EQ(largeChart->Shown().ColumnCount(), 4);  // with the line probit = 5
    EXPECT_TRUE(HasLeastSquaresLine(largeChart));

    // "M" keeps the window loaded: the next "L" shows the mortality chart
    // with the least-squares line the surface now asks for.
    Click(large, "Command4");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(large->isVisible());
    ASSERT_EQ(OpenLarge(), large);
    EXPECT_EQ(Title(largeChart), "Mortality vs. dose");
    EXPECT_TRUE(HasLeastSquaresLine(largeChart));

    // The close box returns to the main window and unloads: "L" starts afresh.
    large->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(navigator.Loaded(WindowKey::LargeGraphs), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LargeGraphsWindow* again = OpenLarge();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(HasLeastSquaresLine(largeChart));
}

TEST_F(ChartWindowsTest, BothWindowsStepOneClickCounter) {
    RunTheExample();
    for (int click = 0; click < 3; ++click) ClickChart(mainChart);
    ASSERT_EQ(program.charts.chartClickCount, 3);
    LargeGraphsWindow* large = OpenLarge();
    ASSERT_NE(large, nullptr);
    ClickChart(largeChart);  // 4 is above 2: back to 0, the large mortality chart
    EXPECT_EQ(program.charts.chartClickCount, 0);
    EXPECT_EQ(Title(largeChart), "Mortality vs. dose");
    EXPECT_EQ(largeChart->Shown().Series(1).markerSize, 180);
    Click(large, "Command4");
    ClickChart(mainChart);
    EXPECT_EQ(Title(mainChart), "Observed");
}

TEST_F(ChartWindowsTest, QuitInTheLargeWindowGoesToTheClosingNotice) {
    RunTheExample();
    LargeGraphsWindow* large = OpenLarge();
    ASSERT_NE(large, nullptr);
    Click(large, "Command5");
    QWidget* notice = navigator.Loaded(WindowKey::ClosingNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(large->isVisible());
    EXPECT_FALSE(programEnded);
    // Its close box leads to the main window.
    notice->close();
    EXPECT_TRUE(navigator.Loaded(WindowKey::MainWindow)->isVisible());
}

TEST_F(ChartWindowsTest, PrintWithoutAPrinterOffersAPdfOfEitherWindow) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    TempFolder folder;
    const QString mainPdf = QString::fromStdString((folder.Path() / "main.pdf").string());
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(mainPdf);
    dialogs.ExpectMessageBox();
    Click(PrintWindow);  // needs no Run
    EXPECT_EQ(ReadWholeFile(mainPdf.toStdString()).rfind("%PDF-", 0), 0u);

    RunTheExample();
    LargeGraphsWindow* large = OpenLarge();
    ASSERT_NE(large, nullptr);
    const QString largePdf = QString::fromStdString((folder.Path() / "large.pdf").string());
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(largePdf);
    dialogs.ExpectMessageBox();
    Click(large, "Command6");
    EXPECT_EQ(ReadWholeFile(largePdf.toStdString()).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(large->isVisible());
}

TEST_F(ChartWindowsTest, ImagesAreNeverWrittenOverTheDataFileOfTheResults) {
    // An image's name chosen in a dialog may be a link to the data file (or
    // the data file itself): the chart's image and the window's PDF are
    // refused with the reason, and the data file is left as it was.
    TempFolder folder;
    const std::string data =
        folder.Write("trial.txt", ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt"));
    const std::string before = ReadWholeFile(data);
    std::filesystem::create_symlink("trial.txt", folder.Path() / "chart.png");
    std::filesystem::create_symlink("trial.txt", folder.Path() / "window.pdf");
    dialogs.ExpectOpenFile(QString::fromStdString(data));
    Click(ReadDataFile);
    Click(Run);
    ASSERT_TRUE(session.LastRun());

    const QString chart = QString::fromStdString((folder.Path() / "chart.png").string());
    dialogs.ExpectSaveFile(chart);
    dialogs.ExpectMessageBox();
    mainChart->findChild<QAction*>("saveChartAsImage")->trigger();
    EXPECT_EQ(dialogs.shown().back().text, "Cannot write '" + chart + "': it is a symbolic link to '" +
                                               QString::fromStdString(data) +
                                               "', the data file of these results.");
    // A control character in the chosen name is shown, not passed on.
    std::filesystem::create_symlink("trial.txt", folder.Path() / "red\x1b[31m.png");
    dialogs.ExpectSaveFile(QString::fromStdString((folder.Path() / "red\x1b[31m.png").string()));
    dialogs.ExpectMessageBox();
    mainChart->findChild<QAction*>("saveChartAsImage")->trigger();
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(
        "Cannot write '" + QString::fromStdString((folder.Path() / "red\\x1b[31m.png").string()) +
        "': "))
        << dialogs.shown().back().text.toStdString();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        const QString pdf = QString::fromStdString((folder.Path() / "window.pdf").string());
        dialogs.ExpectQuestion(true);
        dialogs.ExpectSaveFile(pdf);
        dialogs.ExpectMessageBox();
        Click(PrintWindow);
        EXPECT_EQ(dialogs.shown().back().text, "Cannot write '" + pdf + "': it is a symbolic link to '" +
                                                   QString::fromStdString(data) +
                                                   "', the data file of these results.");
        // The data file itself, chosen by its name.
        LargeGraphsWindow* large = OpenLarge();
        ASSERT_NE(large, nullptr);
        dialogs.ExpectQuestion(true);
        dialogs.ExpectSaveFile(QString::fromStdString(data));
        dialogs.ExpectMessageBox();
        Click(large, "Command6");
        EXPECT_EQ(dialogs.shown().back().text, "Cannot write '" + QString::fromStdString(data) +
                                                   "': it is the data file of these results.");
    }
    EXPECT_TRUE(ReadWholeFile(data) == before) << "the data file was changed";
}

TEST_F(ChartWindowsTest, SaveChartAsImageWritesPngSvgOrPdfByTheEnding) {
    RunTheExample();
    QAction* save = nullptr;
    for (QAction* action : mainChart->actions()) {
        if (action->text() == "Save chart as image...") save = action;
    }
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(mainChart->contextMenuPolicy(), Qt::ActionsContextMenu);
    TempFolder folder;
    auto path = [&](const char* name) {
        return QString::fromStdString((folder.Path() / name).string());
    };

    dialogs.ExpectSaveFile(path("chart.png"));
    save->trigger();
    const QImage png(path("chart.png"));
    EXPECT_EQ(png.size(), mainChart->size() * 2);

    dialogs.ExpectSaveFile(path("chart.svg"));
    save->trigger();
    const std::string svg = ReadWholeFile((folder.Path() / "chart.svg").string());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    dialogs.ExpectSaveFile(path("chart.PDF"));
    save->trigger();
    EXPECT_EQ(ReadWholeFile((folder.Path() / "chart.PDF").string()).rfind("%PDF-", 0), 0u);

    // No ending: a PNG.
    dialogs.ExpectSaveFile(path("plain"));
    save->trigger();
    EXPECT_FALSE(QImage(path("plain.png")).isNull());

    // An ending of another kind, or a folder that does not exist: said, and nothing written.
    const std::filesystem::path missing = folder.Path() / "missing" / "chart.png";
    for (const QString& wrong : {path("chart.jpg"), QString::fromStdString(missing.string())}) {
        dialogs.ExpectSaveFile(wrong);
        dialogs.ExpectMessageBox();
        save->trigger();
        EXPECT_TRUE(dialogs.shown().back().text.contains(wrong))
            << dialogs.shown().back().text.toStdString();
        EXPECT_FALSE(QFile::exists(wrong));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              4);

    // A cancelled dialog writes nothing and says nothing.
    dialogs.ExpectSaveFile(QString());
    save->trigger();
}

}  // namespace
