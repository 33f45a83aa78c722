#include "core/classic_fit.h"

#include <cmath>

namespace {

// The starting line: unweighted least squares of the rows' start values on
// log dose, which the fit keeps; false when it does not exist (the log doses
// do not vary).
bool StartingLine(const std::vector<ClassicRow>& rows, const ModelFamily& family, ClassicLine& fit,
                  double& intercept, double& slope) {
    const int k = static_cast<int>(rows.size());
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (const ClassicRow& row : rows) {
        const double x = row.logDose;
        const double y0 = family.startValue(row.correctedMortality);
        fit.startValues.push_back(y0);
        sumX += x;
        sumY += y0;
        sumXY += x * y0;
        sumXX += x * x;
    }
    const double sxxStart = sumXX - sumX * sumX / k;
    const double sxyStart = sumXY - sumY * sumX / k;
    slope = sxyStart / sxxStart;
    intercept = sumY / k - sumX * slope / k;
    return std::isfinite(slope) && std::isfinite(intercept);
}

// One pass at the line a + b x: each row's weight and working value, and the
// weighted sums, into the fit.
void SumPass(const std::vector<ClassicRow>& rows, double c, const ModelFamily& family, double intercept,
             double slope, ClassicLine& fit) {
    ClassicSums& s = fit.sums;
    s.snw = s.snwx = s.snwy = s.snwxy = s.snwxx = s.snwyy = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ClassicRow& row = rows[i];
        const double x = row.logDose;
        const double n = row.sampleSize;
        const double p = row.correctedMortality;
        const double expected = intercept + x * slope;
        const double z = expected - family.offset;
        const double density = family.density(z);
        const double bigP = family.distribution(z);
        const double bigQ = family.survival(z);
        const double nw = n * (density * density) / (bigQ * (bigP + c / (1 - c)));
        const double working = expected + (p - bigP) / density;
        fit.weights[i] = nw;
        fit.workingValues[i] = working;
        s.snw += nw;
        s.snwx += x * nw;
        s.snwy += working * nw;
        s.snwxy += working * x * nw;
        s.snwxx += x * x * nw;
        s.snwyy += working * working * nw;
    }
    s.sxx = s.snwxx - s.snwx * s.snwx / s.snw;
    s.sxy = s.snwxy - s.snwy * s.snwx / s.snw;
    s.syy = s.snwyy - s.snwy * s.snwy / s.snw;
}

}  // namespace

ClassicLine FitClassicLine(const std::vector<ClassicRow>& rows, double controlMortality,
                           const ModelFamily& family) {
    ClassicLine fit;
    double intercept = 0;
    double slope = 0;
    if (!StartingLine(rows, family, fit, intercept, slope)) {
        fit.stop = ClassicStop::AllDosesEqual;
        return fit;
    }
    fit.previousInterceptA = intercept;
    fit.previousSlopeB = slope;

    const ClassicSums& s = fit.sums;
    fit.weights.resize(rows.size());
    fit.workingValues.resize(rows.size());
    for (int pass = 1;; ++pass) {
        fit.passes = pass;
        SumPass(rows, controlMortality, family, intercept, slope, fit);
        const double b = s.sxy / s.sxx;
        const double a = s.snwy / s.snw - s.snwx * b / s.snw;
        fit.interceptA = a;
        fit.slopeB = b;
        if (!std::isfinite(a) || !std::isfinite(b)) {
            fit.stop = ClassicStop::NoFiniteLine;
            return fit;
        }
        if (b == 0) {
            fit.stop = ClassicStop::ZeroSlope;
            return fit;
        }
        // Relative to the size of the slope, so a falling line (b < 0) iterates
        // like a rising one.
        if (std::fabs(b - slope) / std::fabs(b) <= kClassicSlopeChange) return fit;
        if (pass > kMaxClassicPasses) {
            fit.stop = ClassicStop::IterationLimit;
            return fit;
        }
        intercept = a;
        slope = b;
        fit.previousInterceptA = a;
        fit.previousSlopeB = b;
    }
}

FitStatus StatusOf(const ClassicLine& fit, ResponseModel model) {
    FitStatus status;
    status.model = model;
    status.pass = fit.passes;
    switch (fit.stop) {
    case ClassicStop::None:
        break;
    case ClassicStop::AllDosesEqual:
        status.stop = FitStop::AllDosesEqual;
        break;
    case ClassicStop::NoFiniteLine:
        status.stop = FitStop::NoFiniteLine;
        break;
    case ClassicStop::ZeroSlope:
        status.stop = FitStop::ZeroSlope;
        break;
    case ClassicStop::IterationLimit:
        status.stop = FitStop::IterationLimit;
        break;
    }
    return status;
}
