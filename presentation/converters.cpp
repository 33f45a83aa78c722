#include "presentation/converters.h"

#include <cmath>

#include "core/message_text.h"
#include "core/number_text.h"
#include "core/portable_math.h"
#include "core/probit_functions.h"
#include "input/problem_text.h"
#include "transform/approximate_probit.h"

namespace {

constexpr const char* kErrorTitle = "Error!";

Conversion Refused(std::string title, std::string message) {
    Conversion refused;
    refused.errorTitle = std::move(title);
    refused.errorMessage = std::move(message);
    return refused;
}

Conversion Converted(double result) {
    Conversion converted;
    converted.ok = true;
    converted.result = PlainNumberText(result);
    return converted;
}

Conversion Converted(double result, double logDose) {
    Conversion converted = Converted(result);
    converted.logDose = PlainNumberText(logDose);
    return converted;
}

// The two checks that rows 2 and 3 make on a mortality in percent; the
// spelling of the messages is the program's own.
std::string MortalityProblem(double percent) {
    if (percent >= 100) return "Mortaltiy must be <100";
    if (percent <= 0) return "Mortaltiy must be >0";
    return {};
}

// What the refusal calls the value of a row's input box.
const char* InputName(ConverterRow row) {
    switch (row) {
    case ConverterRow::ProbitToMortality:
        return "Probit";
    case ConverterRow::MortalityToProbit:
    case ConverterRow::MortalityToDose:
        return "Mortality (%)";
    case ConverterRow::DoseToMortality:
        return "Dose";
    }
    return "Value";
}

// A number in the box that no double holds is said to be out of range, as
// the grid says it, rather than read as 0 and refused as "must be >0". A very
// long number is shown by its beginning, as every message shows a value.
std::string OutOfRangeMessage(ConverterRow row, std::string_view number) {
    return std::string(InputName(row)) + " " + Quoted(number) + " " + kOutOfRangeWords;
}

}  // namespace

Conversion TransformValue(ConverterRow row, std::string_view inputText, const ModelFit& run) {
    const LeadingNumber number = LeadingNumberOfBox(inputText);
    if (number.outOfRange) return Refused(kErrorTitle, OutOfRangeMessage(row, number.text));
    const double value = number.value;
    switch (row) {
    case ConverterRow::ProbitToMortality:
        if (value >= 10) return Refused(kErrorTitle, "Probit must be <10");
        if (value <= 0) return Refused(kErrorTitle, "Probit must be >0");
        return Converted(ScaledRound(ProbitToMortality(value), 5));

    case ConverterRow::MortalityToProbit:
        if (std::string problem = MortalityProblem(value); !problem.empty())
            return Refused(kErrorTitle, problem);
        // Its deviate is already rounded to six decimals.
        return Converted(MortalityToProbit(value / 100));

    case ConverterRow::MortalityToDose: {
        if (std::string problem = MortalityProblem(value); !problem.empty())
            return Refused(kErrorTitle, problem);
        const double logDose = (RoundedApproximateProbit(value / 100) - run.InterceptA()) / run.SlopeB();
        // Rounded in double precision: a dose above 2147483.647 stays exact.
        return Converted(ScaledRound(portable::pow(10.0, logDose), 3), ScaledRound(logDose, 6));
    }

    case ConverterRow::DoseToMortality: {
        // A dose has a logarithm only above 0; text that is no number reads as 0.
        if (value <= 0) return Refused(kErrorTitle, "Dose must be >0");
        const double logDose = portable::log10(value);
        // The provisional line, of the iteration before the last.
        const double probit = run.previousInterceptA + run.previousSlopeB * logDose;
        if (probit >= 10) {
            return Refused("100% mortality!",
                           "This dose will result in 100% mortality.\n"
                           "No probit value can be calculated.");
        }
        if (probit <= 0) {
            return Refused("Zero mortality!",
                           "This dose will result in zero mortality.\n"
                           "No probit value can be calculated.");
        }
        return Converted(ScaledRound(ProbitToMortality(probit), 5), ScaledRound(logDose, 6));
    }
    }
    return {};
}

bool EnterTransforms(ConverterRow row, std::string_view inputText) {
    if (inputText.empty()) return false;
    const double value = NumericValueOfBox(inputText);
    switch (row) {
    case ConverterRow::ProbitToMortality:
        return value > 0 && value < 10;
    case ConverterRow::MortalityToProbit:
    case ConverterRow::MortalityToDose:
        return value > 0 && value < 100;
    case ConverterRow::DoseToMortality:
        return true;
    }
    return false;
}
