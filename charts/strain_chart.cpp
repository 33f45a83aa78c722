#include "charts/strain_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/portable_math.h"
#include "core/response_model.h"

namespace {

// Points of a fitted curve across the doses: enough that it looks smooth.
constexpr int kCurvePoints = 60;

// The model's name as a title begins: "Probit", "Logit", "Complementary log-log".
std::string ScaleName(ResponseModel model) {
    std::string name = ResponseModelName(model);
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

// The corrected mortality of each treated dose: (r / n - c) / (1 - c), with
// the doses ascending.
struct Observed {
    double dose;
    double corrected;
};

std::vector<Observed> ObservedDoses(const std::vector<DoseRow>& rows, double natural) {
    std::vector<Observed> doses;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const double n = rows[row].sampleSize;
        if (!(n > 0) || !(rows[row].dose > 0)) continue;
        const double mortality = rows[row].deadCount / n;
        const double corrected = natural < 1 ? (mortality - natural) / (1 - natural) : 0;
        doses.push_back({rows[row].dose, std::clamp(corrected, 0.0, 1.0)});
    }
    std::sort(doses.begin(), doses.end(),
              [](const Observed& a, const Observed& b) { return a.dose < b.dose; });
    return doses;
}

}  // namespace

ChartColour StrainColour(int index) {
    return kStrainColours[static_cast<std::size_t>(index) % std::size(kStrainColours)];
}

StrainMarker StrainMarkerOf(int index) {
    return kStrainMarkers[static_cast<std::size_t>(index) % std::size(kStrainMarkers)];
}

StrainChart MakeStrainChart(const StrainSet& set, const std::vector<StrainRow>& rows,
                            StrainChartView view, const std::vector<int>& looks, DoseMeasure measure) {
    StrainChart chart;
    chart.view = view;
    chart.measure = measure;
    const MeasureRecord& words = MeasureOf(measure);
    const ResponseModel model = set.Choice().model;
    if (view == StrainChartView::Lines) {
        chart.title = ScaleName(model) + " lines of the datasets";
        chart.xTitle = std::string("log10(") + words.noun + ")";
        chart.yTitle = ScaleName(model);
    } else {
        chart.title = std::string("Mortality of the datasets by ") + words.noun;
        chart.xTitle = std::string(words.capital) + " (logarithmic scale)";
        chart.yTitle = "Corrected mortality (%)";
        chart.logarithmicX = true;
    }
    const std::vector<Strain>& strains = set.Strains();
    for (std::size_t i = 0; i < strains.size() && i < rows.size(); ++i) {
        const StrainRow& row = rows[i];
        StrainChartSeries series;
        series.label = row.label;
        series.legend = LegendLabel(row.label, row.reference);
        series.reference = row.reference;
        const int look = i < looks.size() ? looks[i] : static_cast<int>(i);
        series.colour = StrainColour(look);
        series.marker = StrainMarkerOf(look);
        const bool fitted = row.status.Ok();
        const std::vector<DoseRow> data = RowsOf(strains[i].dataset);
        const double control = data.empty() ? 0 : data[0].deadCount / data[0].sampleSize;
        const std::vector<Observed> doses = ObservedDoses(data, fitted ? row.naturalMortality : control);
        for (const Observed& d : doses) {
            if (view == StrainChartView::Mortality) {
                series.points.push_back({d.dose, 100 * d.corrected});
            } else if (d.corrected > 0 && d.corrected < 1) {
                series.points.push_back(
                    {portable::log10(d.dose), ExactLineValue(model, 100 * d.corrected)});
            }
        }
        if (fitted && !doses.empty()) {
            const double from = portable::log10(doses.front().dose);
            const double to = portable::log10(doses.back().dose);
            const auto lineAt = [&](double x) { return row.interceptA + row.slopeB * x; };
            if (view == StrainChartView::Lines) {
                series.line = {{from, lineAt(from)}, {to, lineAt(to)}};
            } else {
                for (int k = 0; k <= kCurvePoints; ++k) {
                    const double x = from + (to - from) * k / kCurvePoints;
                    series.line.push_back(
                        {portable::pow(10.0, x),
                         100 * FamilyOf(model).distribution(lineAt(x) - FamilyOf(model).offset)});
                }
            }
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}

std::string LegendLabel(const std::string& label, bool reference) {
    // Counted in characters: a byte that continues a UTF-8 sequence is no new one.
    const auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    std::size_t characters = 0;
    std::size_t cut = label.size();
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (!starts(label[i])) continue;
        if (characters == kLegendLabelLength - 1) cut = i;
        ++characters;
    }
    std::string text = characters > kLegendLabelLength ? label.substr(0, cut) + "\u2026" : label;
    return reference ? text + " (reference)" : text;
}

std::vector<int> StrainDrawingOrder(const StrainChart& chart) {
    std::vector<int> order;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        if (!chart.series[i].reference) order.push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        if (chart.series[i].reference) order.push_back(static_cast<int>(i));
    }
    return order;
}

namespace {

// The entries in `columns` columns read down each: the layout's size.
StrainLegendLayout Arranged(const std::vector<double>& widths, double entryHeight, int columns,
                            double gap) {
    StrainLegendLayout layout;
    const int n = static_cast<int>(widths.size());
    layout.rows = (n + columns - 1) / columns;
    // No empty column: 5 entries in 4 columns of 2 rows fill only 3.
    layout.columns = (n + layout.rows - 1) / layout.rows;
    layout.columnWidths.assign(static_cast<std::size_t>(layout.columns), 0.0);
    for (int i = 0; i < n; ++i) {
        double& column = layout.columnWidths[static_cast<std::size_t>(i / layout.rows)];
        column = std::max(column, widths[static_cast<std::size_t>(i)]);
    }
    for (double w : layout.columnWidths) layout.width += w;
    layout.width += gap * (layout.columns - 1);
    layout.height = entryHeight * layout.rows;
    return layout;
}

}  // namespace

StrainLegendLayout LayOutStrainLegend(const std::vector<double>& entryWidths, double entryHeight,
                                      double width, double height, double gap) {
    const int n = static_cast<int>(entryWidths.size());
    if (n == 0) return {};
    StrainLegendLayout below = Arranged(entryWidths, entryHeight, 1, gap);
    for (int columns = n; columns > 1; --columns) {
        const StrainLegendLayout tried = Arranged(entryWidths, entryHeight, columns, gap);
        if (tried.width <= width) {
            below = tried;
            break;
        }
    }
    const int rowsThatFit = std::max(1, static_cast<int>(std::floor(height / entryHeight)));
    StrainLegendLayout beside =
        Arranged(entryWidths, entryHeight, (n + rowsThatFit - 1) / rowsThatFit, gap);
    beside.beside = true;
    const double belowArea = width * std::max(0.0, height - below.height);
    const double besideArea = std::max(0.0, width - beside.width) * height;
    return besideArea > belowArea ? beside : below;
}

std::string StrainChartDescription(const StrainChart& chart, const StrainSet& set,
                                   const std::vector<StrainRow>& rows,
                                   const std::vector<std::string>& notFitted) {
    if (chart.series.empty()) return "No datasets yet: the chart is empty.";
    const ResponseModel model = set.Choice().model;
    const auto number = [](double value) { return SignificantNumberText(value, 4); };
    std::string text = chart.title + ": " + chart.yTitle + " against " + chart.xTitle + ", " +
                       std::to_string(chart.series.size()) +
                       (chart.series.size() == 1 ? " dataset." : " datasets.");
    for (std::size_t i = 0; i < chart.series.size() && i < rows.size(); ++i) {
        const StrainRow& row = rows[i];
        text += "\n" + row.label + (row.reference ? ", the reference" : "") + ": ";
        text += std::to_string(chart.series[i].points.size()) + " observed points; ";
        if (!row.status.Ok()) {
            text += "no line, not fitted: " + (i < notFitted.size() ? notFitted[i] : std::string());
            continue;
        }
        text += "line " + ScaleName(model) + " = " + number(row.interceptA) +
                (row.slopeB < 0 ? " - " : " + ") + number(std::abs(row.slopeB)) + " x log10(" +
                MeasureOf(chart.measure).noun + ")";
        double ld50 = portable::pow(10.0, (ExactLineValue(model, 50) - row.interceptA) / row.slopeB);
        for (const StrainLevelResult& level : row.levels) {
            if (level.percent == 50) ld50 = level.lethalDose.dose;
        }
        text += ", " + LethalLevelName(50, chart.measure) + " " + number(ld50) + ".";
    }
    return text;
}
