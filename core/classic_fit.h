#pragma once

#include <vector>

#include "core/fit_status.h"
#include "core/response_model.h"

// The classic fit of a dose-response line, the probit method of the
// textbooks for data with natural mortality, for any model's record: weighted
// regression of working values on log dose, each pass taking its weights and
// working values from the line of the pass before, until the slope moves by
// 0.5 % or less. With the classic probit's record (ClassicProbitFamily) it is
// the Run's fit, to the last bit of every number the program has printed.

// A treated row the classic fit takes: its log10 dose, insects tested and
// mortality corrected for the natural mortality, strictly between 0 and 1
// (the working values have no value at 0 or 1).
struct ClassicRow {
    double logDose = 0;
    double sampleSize = 0;
    double correctedMortality = 0;
};

// The weighted sums of a pass: S of nw, nw x, nw y, nw x y, nw x^2, nw y^2,
// and the sums of squares and products about the means, Sxx, Sxy, Syy.
struct ClassicSums {
    double snw = 0, snwx = 0, snwy = 0, snwxy = 0, snwxx = 0, snwyy = 0;
    double sxx = 0, sxy = 0, syy = 0;
};

// Why the classic fit has no line.
enum class ClassicStop {
    None,
    AllDosesEqual,   // the starting line does not exist: the log doses do not vary
    NoFiniteLine,    // a pass gave an intercept or a slope that is not a number
    ZeroSlope,       // a pass gave a slope of exactly 0
    IterationLimit,  // the slope still moved after kMaxClassicPasses passes
};

// The fit stops after this many passes, and when the slope moves by at most
// this fraction of its size.
inline constexpr int kMaxClassicPasses = 100;
inline constexpr double kClassicSlopeChange = 0.005;

struct ClassicLine {
    ClassicStop stop = ClassicStop::None;
    // The passes of the weighted regression; for NoFiniteLine the pass that failed.
    int passes = 0;
    double interceptA = 0;
    double slopeB = 0;
    // The line the last pass started from (the starting line after one pass).
    double previousInterceptA = 0;
    double previousSlopeB = 0;
    ClassicSums sums;  // of the last pass
    // Each row's value of its corrected mortality, from which the fit starts:
    // the empirical probit for the classic probit.
    std::vector<double> startValues;
    // Each row's weight n w and working value y of the last pass.
    std::vector<double> weights;
    std::vector<double> workingValues;

    bool Fitted() const { return stop == ClassicStop::None; }
};

// The classic line of the rows (three or more) with the natural mortality c,
// 0 <= c < 1, by the model's record. The start is the unweighted
// least-squares line of the rows' start values on log dose. Each pass takes,
// at the expected value Y = a + b x of the line before, z = Y - offset, with
// P = F(z), Q = 1 - P and Z = F'(z): the weight n Z^2 / (Q (P + c / (1 - c)))
// and the working value Y + (p - P) / Z, the probit method's for natural
// mortality (Finney, Probit Analysis, on natural mortality, with P and Q
// those of the corrected scale).
ClassicLine FitClassicLine(const std::vector<ClassicRow>& rows, double controlMortality,
                           const ModelFamily& family);

// The fit's stop as the status of a fit by the model: Ok when it has a line.
FitStatus StatusOf(const ClassicLine& fit, ResponseModel model);
