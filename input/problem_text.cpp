#include "input/problem_text.h"

#include "core/number_text.h"

namespace {

// The fault with the values it names: "more dead (52) than tested (50)."
std::string FaultText(const DatasetProblem& problem) {
    const std::string n = PlainNumberText(problem.values.sampleSize);
    const std::string r = PlainNumberText(problem.values.deadCount);
    switch (problem.fault) {
    case RowFault::SampleSizeNotAboveZero:
        return "sample size n (" + n + ") must be above 0.";
    case RowFault::NegativeDeadCount:
        return "number dead r (" + r + ") cannot be negative.";
    case RowFault::MoreDeadThanTested:
        return "more dead (" + r + ") than tested (" + n + ").";
    case RowFault::DoseNotAboveZero:
        return "dose (" + PlainNumberText(problem.values.dose) + ") must be above 0 in a treated row.";
    case RowFault::EveryControlInsectDead:
        return "every control insect is dead (" + r + " of " + n +
               "), so the control mortality of 1 leaves nothing to correct.";
    }
    return "";
}

}  // namespace

std::string DatasetProblemText(const DatasetProblem& problem) {
    std::string text = "Row " + std::to_string(problem.row);
    if (problem.row == 0) text += " (control)";
    return text + ": " + FaultText(problem);
}
