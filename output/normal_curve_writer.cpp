#include "output/normal_curve_writer.h"

#include <cmath>
#include <vector>

#include "core/lethal_dose_table.h"
#include "core/portable_math.h"
#include "output/line_builder.h"

namespace {

// The points span seven standard deviations, so neighbouring points lie 0.035 sd apart.
constexpr int kPoints = 200;

// One curve: the points X(p) = lo + p h and D(p) for p = 1..200, and the fixed
// column of its group (log dose tested or the row's probit).
struct Curve {
    double fixedColumn = 0;
    // Points are numbered from 1, hence the extra element; index 0 stays 0 and is not printed.
    double abscissa[kPoints + 1] = {};
    double density[kPoints + 1] = {};
};

Curve NormalCurve(double mean, double variance, double fixedColumn) {
    Curve curve;
    curve.fixedColumn = fixedColumn;
    const double sd = std::sqrt(variance);
    const double lo = mean - 3.5 * sd;
    const double hi = mean + 3.5 * sd;
    const double step = (hi - lo) / kPoints;
    const double peak = 1 / (std::sqrt(6.28318530717958) * sd);
    for (int p = 1; p <= kPoints; ++p) {
        const double x = lo + p * step;
        curve.abscissa[p] = x;
        curve.density[p] = peak * portable::exp(-((x - mean) * (x - mean)) / (2 * variance));
    }
    return curve;
}

std::vector<Curve> DrawnCurves(const std::vector<NormalCurveOf>& curves) {
    std::vector<Curve> drawn;
    for (const NormalCurveOf& curve : curves) {
        drawn.push_back(NormalCurve(curve.mean, curve.variance, curve.fixedColumn));
    }
    return drawn;
}

// Three quoted lines, the heading and 200 data lines; `fixedFirst` puts the
// fixed column before the abscissa (probit file) rather than after it.
std::string CurveFile(const std::vector<Curve>& curves, bool fixedFirst, const std::string& title,
                      const std::string& description, const SaveClock& clock) {
    LineBuilder out;
    // About 22 characters to a printed number, three to a group, 200 lines.
    out.Reserve(1024 + curves.size() * (kPoints + 1) * 3 * 24);
    out.Line(QuotedField(title));
    out.Line(QuotedField(description));
    out.Line(QuotedField(clock.generalDateTime));
    for (std::size_t c = 1; c <= curves.size(); ++c) {
        const std::string index = std::to_string(c);
        if (c > 1) out.Text(",");
        // One heading serves both files because the log dose leads each group: as the fixed column
        // of the probit file and as the abscissa of the log-dose file.
        out.Text("LogDoseTested(" + index + ")," + "EP(" + index + ")," + "D(" + index + ")");
    }
    out.EndLine();
    // The fixed column of a curve reads the same on all 200 lines.
    std::vector<std::string> fixedColumns;
    for (const Curve& curve : curves) fixedColumns.push_back(PrintedNumber(curve.fixedColumn));
    for (int p = 1; p <= kPoints; ++p) {
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const Curve& curve = curves[c];
            if (c > 0) out.Char(',');
            if (fixedFirst) {
                out.Text(fixedColumns[c]).Char(',').Number(curve.abscissa[p]);
            } else {
                out.Number(curve.abscissa[p]).Char(',').Text(fixedColumns[c]);
            }
            out.Char(',').Number(curve.density[p]);
        }
        out.EndLine();
    }
    return out.Contents();
}

}  // namespace

std::vector<NormalCurveOf> ExpectedProbitCurves(const ModelFit& run) {
    std::vector<NormalCurveOf> curves;
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const DoseLimits limits = UsedDoseLimits(run, i);
        curves.push_back(
            {.mean = limits.expected, .variance = limits.variance, .fixedColumn = run.rows[i].logDose});
    }
    return curves;
}

std::vector<NormalCurveOf> LethalLogDoseCurves(const ModelFit& run) {
    std::vector<NormalCurveOf> curves;
    for (int u = 0; u < kLethalDoseLevelsListed; ++u) {
        const LethalDoseRow row = LethalDoseTableRow(run, u);
        curves.push_back({.mean = row.logDose, .variance = row.logVariance, .fixedColumn = row.probit});
    }
    return curves;
}

std::optional<std::string> NormalCurvesProblem(const std::vector<NormalCurveOf>& curves) {
    for (const NormalCurveOf& curve : curves) {
        if (std::isnan(curve.variance)) {
            return std::string("the fiducial limits are unavailable (g is 1 or more)");
        }
        if (curve.variance == 0 || !std::isfinite(curve.variance)) {
            return std::string("a variance of 0 leaves no curve to draw");
        }
    }
    return std::nullopt;
}

std::optional<std::string> WriteNormalCurvesProbit(const std::vector<NormalCurveOf>& curves,
                                                   const std::string& projectTitle,
                                                   const SaveClock& clock) {
    if (NormalCurvesProblem(curves)) return std::nullopt;
    return CurveFile(DrawnCurves(curves), true, projectTitle,
                     "Probit analysis (EP: Expected probit, D: density)", clock);
}

std::optional<std::string> WriteNormalCurvesLogDose1to99(const std::vector<NormalCurveOf>& curves,
                                                         const std::string& projectTitle,
                                                         const SaveClock& clock) {
    if (NormalCurvesProblem(curves)) return std::nullopt;
    return CurveFile(DrawnCurves(curves), false, projectTitle, "Probit analysis (D: density)", clock);
}
