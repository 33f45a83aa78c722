#include "charts/strain_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "core/model_fit.h"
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

std::vector<Observed> ObservedDoses(const AnalysisState& run, double natural) {
    std::vector<Observed> doses;
    for (int row = 1; row < run.datasetRowCount; ++row) {
        const double n = run.datasetSampleSize[row];
        if (!(n > 0) || !(run.datasetDose[row] > 0)) continue;
        const double mortality = run.datasetDeadCount[row] / n;
        const double corrected = natural < 1 ? (mortality - natural) / (1 - natural) : 0;
        doses.push_back({run.datasetDose[row], std::clamp(corrected, 0.0, 1.0)});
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
                            StrainChartView view, const std::vector<int>& looks) {
    StrainChart chart;
    chart.view = view;
    const ResponseModel model = set.Choice().model;
    if (view == StrainChartView::Lines) {
        chart.title = ScaleName(model) + " lines of the datasets";
        chart.xTitle = "log10(dose)";
        chart.yTitle = ScaleName(model);
    } else {
        chart.title = "Mortality of the datasets by dose";
        chart.xTitle = "Dose (logarithmic scale)";
        chart.yTitle = "Corrected mortality (%)";
        chart.logarithmicX = true;
    }
    const std::vector<Strain>& strains = set.Strains();
    for (std::size_t i = 0; i < strains.size() && i < rows.size(); ++i) {
        const StrainRow& row = rows[i];
        StrainChartSeries series;
        series.label = row.label;
        series.reference = row.reference;
        const int look = i < looks.size() ? looks[i] : static_cast<int>(i);
        series.colour = StrainColour(look);
        series.marker = StrainMarkerOf(look);
        const bool fitted = row.problem.empty();
        const double natural = fitted ? row.naturalMortality : strains[i].state.controlMortality;
        const std::vector<Observed> doses = ObservedDoses(strains[i].state, natural);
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
                    series.line.push_back({portable::pow(10.0, x),
                                           100 * ModelCdf(model, lineAt(x) - LineOffset(model))});
                }
            }
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}
