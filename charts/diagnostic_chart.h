#pragma once

#include <array>
#include <string>
#include <vector>

#include "charts/chart_surface.h"
#include "core/diagnostic_test.h"

// The standard figure of single-dose tests: each test's judged mortality
// (%) with its 95 % interval, one place along the axis per test (and one
// more for its synergist arm), horizontal lines at the scheme's thresholds,
// the category shown by the marker's fill (open: susceptible; light:
// possible resistance; solid: resistance; a grey cross: void) and its colour.

enum class DiagnosticFill { Open, Light, Solid, Cross };

// Colours that readers with any common colour-vision deficiency tell apart
// (Okabe and Ito's), by category: susceptible, possible resistance,
// resistance, void; the fill tells them apart without colour.
inline constexpr ChartColour kDiagnosticColours[] = {
    {0, 158, 115}, {230, 159, 0}, {213, 94, 0}, {120, 120, 120}};

struct DiagnosticChartPoint {
    std::string label;     // the population and the insecticide: "Busia, deltamethrin"
    std::string detail;    // the dose, and the synergist's name for its arm: "0.05 %", "0.05 % + PBO"
    double mortality = 0;  // percent
    double lower = 0;
    double upper = 0;
    Category category = Category::Void;
    DiagnosticFill fill = DiagnosticFill::Cross;
    ChartColour colour;
};

struct DiagnosticThresholdLine {
    double percent = 0;  // where the line is drawn: the bound, in percent
    std::string label;   // "98 %"
};

struct DiagnosticChart {
    std::string title;
    std::string yTitle;
    std::vector<DiagnosticChartPoint> points;  // in the order of the tests
    std::vector<DiagnosticThresholdLine> thresholds;
    std::array<std::string, 4> legend;  // the categories' words, in the order of Category
};

DiagnosticFill FillOf(Category category);

// The figure of an analysis, each category named by `words` (the scheme's
// words and the word of a void test, which the caller makes).
DiagnosticChart MakeDiagnosticChart(const DiagnosticAnalysis& analysis,
                                    const std::array<std::string, 4>& words);

// The figure's text alternative for a screen reader: its title, the
// thresholds, then each point's label, mortality, interval and category.
std::string DiagnosticChartDescription(const DiagnosticChart& chart);
