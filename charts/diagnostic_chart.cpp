#include "charts/diagnostic_chart.h"

#include <cmath>

#include "core/number_text.h"

namespace {

std::string Tenths(double percent) {
    if (!std::isfinite(percent)) return "";
    const int tenths = static_cast<int>(RoundHalfEven(percent * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string BoundText(const Threshold& threshold) {
    std::string text = std::to_string(threshold.tenths / 10);
    if (threshold.tenths % 10 != 0) text += "." + std::to_string(threshold.tenths % 10);
    return text + " %";
}

DiagnosticChartPoint PointOf(const DiagnosticTest& test, const ArmResult& arm,
                             const std::string& detail) {
    DiagnosticChartPoint point;
    point.label = test.population + ", " + test.insecticide;
    point.detail = detail;
    point.mortality = arm.judgedTenths / 10.0;
    point.lower = 100 * arm.judged.lower;
    point.upper = 100 * arm.judged.upper;
    point.category = arm.category;
    point.fill = FillOf(arm.category);
    point.colour = kDiagnosticColours[static_cast<int>(arm.category)];
    return point;
}

}  // namespace

DiagnosticFill FillOf(Category category) {
    switch (category) {
    case Category::Susceptible:
        return DiagnosticFill::Open;
    case Category::PossibleResistance:
        return DiagnosticFill::Light;
    case Category::Resistance:
        return DiagnosticFill::Solid;
    case Category::Void:
        return DiagnosticFill::Cross;
    }
    return DiagnosticFill::Cross;
}

DiagnosticChart MakeDiagnosticChart(const DiagnosticAnalysis& analysis,
                                    const std::array<std::string, 4>& words) {
    DiagnosticChart chart;
    chart.title = "Mortality at the diagnostic dose: " + analysis.scheme.name;
    chart.yTitle = "Mortality (%), 95% interval";
    chart.legend = words;
    for (std::size_t i = 0; i < analysis.tests.size(); ++i) {
        const DiagnosticTest& test = analysis.tests[i];
        const DiagnosticResult& result = analysis.results[i];
        chart.points.push_back(PointOf(test, result.arm, test.doseText));
        if (result.synergistArm) {
            chart.points.push_back(
                PointOf(test, *result.synergistArm, test.doseText + " + " + test.synergist));
        }
    }
    const DiagnosticScheme& scheme = analysis.scheme;
    chart.thresholds.push_back({scheme.susceptible.tenths / 10.0, BoundText(scheme.susceptible)});
    if (scheme.possibleResistance) {
        chart.thresholds.push_back(
            {scheme.possibleResistance->tenths / 10.0, BoundText(*scheme.possibleResistance)});
    }
    return chart;
}

std::string DiagnosticChartDescription(const DiagnosticChart& chart) {
    std::string text = chart.title + ". " + chart.yTitle + " by test; lines at";
    for (std::size_t i = 0; i < chart.thresholds.size(); ++i) {
        text += (i == 0 ? " " : " and ") + chart.thresholds[i].label;
    }
    text += ".";
    for (const DiagnosticChartPoint& point : chart.points) {
        text += " " + point.label + " " + point.detail + ": " + Tenths(point.mortality) + " % (" +
                Tenths(point.lower) + " to " + Tenths(point.upper) + "), " +
                chart.legend[static_cast<std::size_t>(point.category)] + ".";
    }
    return text;
}
