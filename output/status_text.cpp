#include "output/status_text.h"

#include "core/classic_fit.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"

namespace {

// The Run's two stops whose words the main window has always shown after a blank.
constexpr const char* kTooFewDosesWords = "Degree of freedom = 0, stop!";
constexpr const char* kIterationLimitWords = "NO. OF ITERATION >10, STOP!";

constexpr const char* kHowToTypeLevels =
    "Type mortality levels in percent, separated by commas or spaces (for example 25, 50, 95).";

std::string KeyResultName(KeyResult key) {
    switch (key) {
    case KeyResult::Intercept:
        return "an intercept a";
    case KeyResult::Slope:
        return "a slope b";
    case KeyResult::ChiSquare:
        return "a chi-square";
    case KeyResult::LogLD50:
        return "a log(LD50)";
    }
    return "";
}

// The classic fit's stop: the Run's words for the probit, words that name the
// model for the others.
std::string ClassicStopText(FitStop stop, const FitStatus& status) {
    const bool run = status.model == ResponseModel::Probit;
    const std::string name = ResponseModelName(status.model);
    switch (stop) {
    case FitStop::NoFiniteLine:
        return run ? "The weighted fit gave no finite probit line for these data (pass " +
                         std::to_string(status.pass) + ")."
                   : "The classic " + name + " fit gave no finite line for these data (pass " +
                         std::to_string(status.pass) + ").";
    case FitStop::ZeroSlope:
        return std::string(
                   "The fitted slope is exactly 0: mortality does not change with dose, so no ") +
               (run ? "probit " : "") + "line can be fitted.";
    case FitStop::IterationLimit:
        return run ? kIterationLimitWords
                   : "The classic " + name + " fit did not settle within " +
                         std::to_string(kMaxClassicPasses) + " passes.";
    default:
        return "";
    }
}

std::string StopText(FitStop stop, const FitStatus& status) {
    switch (stop) {
    case FitStop::None:
        return "";
    case FitStop::NoRows:
        return "There are no dose rows to analyse.";
    case FitStop::BadRow:
        return DatasetProblemText(status.row);
    case FitStop::TooFewDoses:
        return kTooFewDosesWords;
    case FitStop::AllDosesEqual:
        return "All usable doses are equal: no line can be fitted.";
    case FitStop::NoFiniteLine:
    case FitStop::ZeroSlope:
    case FitStop::IterationLimit:
        return ClassicStopText(stop, status);
    case FitStop::KeyResultNotFinite:
        return "These data give " + KeyResultName(status.key) +
               " that is not a finite number, so no results are shown. Check the doses and counts.";
    case FitStop::LethalDose50BeyondRange:
        return "These data give an LD50 of 10 to the power " + PlainNumberText(status.value) +
               ", beyond the range of numbers, so no results are shown. Check the doses and counts.";
    case FitStop::ClassicFitCannotEstimateNaturalMortality:
        return "The classic fit holds the natural mortality at the control's; only the "
               "maximum-likelihood fit estimates it.";
    case FitStop::ProfileLimitsNeedMaximumLikelihood:
        return "The classic fit's line is not the maximum of its likelihood, so it has no "
               "profile-likelihood limits; only the maximum-likelihood fit has them.";
    case FitStop::RunStopped:
        return "Run stopped on these data (" + StopText(status.runStop, status) +
               "); only the maximum-likelihood fits take them.";
    case FitStop::LikelihoodFailed:
        return LineFitStopText(status.likelihood);
    case FitStop::FewerRowsThanParameters:
        return "The fit needs more rows than parameters: " + std::to_string(status.rows) + " rows for " +
               std::to_string(status.parameters) + " parameters.";
    case FitStop::NoProperMaximum:
        return "The likelihood has no proper maximum here (its information matrix is not positive "
               "definite), so the estimates have no standard errors.";
    }
    return "";
}

std::string TestedLinesName(TestedLines lines) {
    switch (lines) {
    case TestedLines::Separate:
        return "separate lines";
    case TestedLines::Common:
        return "one common line";
    case TestedLines::Parallel:
        return "parallel lines";
    case TestedLines::PairCommon:
        return "the pair's common line";
    }
    return "";
}

}  // namespace

std::string FitStatusText(const FitStatus& status) {
    return StopText(status.stop, status);
}

std::string RunStopCaption(const FitStatus& status) {
    const bool blank = status.stop == FitStop::TooFewDoses ||
                       (status.stop == FitStop::IterationLimit && status.model == ResponseModel::Probit);
    return (blank ? " " : "") + FitStatusText(status);
}

std::string LineFitStopText(LineFitStop stop) {
    switch (stop) {
    case LineFitStop::None:
        return "";
    case LineFitStop::NoDataset:
        return "There is no dataset to fit.";
    case LineFitStop::AllDosesEqual:
        return "All doses of a line are equal, so no line can be fitted.";
    case LineFitStop::NoDeathsBeyondNatural:
        return "No dose killed more insects than the natural mortality explains, so the likelihood has "
               "no maximum: it keeps rising as the line's mortality falls towards the natural one at "
               "every dose.";
    case LineFitStop::EveryDoseKilledAll:
        return "Every dose killed every insect, so the likelihood has no maximum: it keeps rising as "
               "the "
               "line's mortality rises towards 100 % at every dose.";
    case LineFitStop::SeparatedRising:
    case LineFitStop::SeparatedFalling:
        return std::string("The data are separated: every dose that killed all insects lies ") +
               (stop == LineFitStop::SeparatedRising ? "above" : "below") +
               " every dose that killed none beyond the natural mortality, with at most one dose "
               "between them, so the likelihood has no maximum: it keeps rising as the slope grows "
               "without limit. Test doses in between, where some but not all insects die.";
    case LineFitStop::StartNotEvaluable:
        return "The likelihood cannot be evaluated at the starting line.";
    case LineFitStop::NotConverged:
        return "The likelihood fit did not converge within " + std::to_string(kMaxLikelihoodIterations) +
               " steps.";
    case LineFitStop::Singular:
        return "The doses do not determine the line: its information matrix is singular.";
    case LineFitStop::NoBetterLine:
        return "The likelihood fit could not find a better line.";
    case LineFitStop::RunsAway:
        return "The likelihood has no maximum: it keeps rising as the line runs towards a mortality of "
               "0 % or 100 % beyond the natural one at every dose but one, its slope or its position "
               "growing without limit. So it is when the doses that killed all insects lie above those "
               "that killed none beyond the natural mortality (separated data), or when every dose "
               "killed all insects; test doses at which some but not all insects die.";
    case LineFitStop::NaturalMortalityOnBoundary:
        return "The natural mortality's estimate lies on the boundary 0: the control and the low "
               "doses show no natural deaths, so it cannot be estimated. Hold it fixed at the "
               "control's mortality instead.";
    }
    return "";
}

std::string TestStatusText(const TestStatus& status) {
    switch (status.stop) {
    case TestStop::None:
        return "";
    case TestStop::FewerThanTwoDatasets:
        return "The tests need two or more datasets.";
    case TestStop::FewerThanTwoFitted:
        return "No test: the tests need two or more datasets whose lines could be fitted.";
    case TestStop::TooManyDatasets:
        return "The tests take at most " + std::to_string(kMaxStrains) + " datasets.";
    case TestStop::FitFailed: {
        std::string text = "No test: the fit of " + TestedLinesName(status.lines);
        if (status.dataset >= 0) text += " (dataset " + std::to_string(status.dataset + 1) + ")";
        return text + " did not succeed. " + LineFitStopText(status.fit);
    }
    }
    return "";
}

std::string StrainRefusalText(StrainRefusal refusal, const std::string& label) {
    switch (refusal) {
    case StrainRefusal::None:
        return "";
    case StrainRefusal::SetFull:
        return "At most " + std::to_string(kMaxStrains) +
               " datasets can be compared; remove one before adding " + label + ".";
    case StrainRefusal::NotADataset:
        return label + " has no completed Run, so it cannot be compared.";
    }
    return "";
}

std::string LethalLevelsProblemText(const LethalLevels& levels) {
    switch (levels.fault) {
    case LevelsFault::None:
        return "";
    case LevelsFault::NoLevel:
        return std::string("No LD level was given. ") + kHowToTypeLevels;
    case LevelsFault::NotANumber:
        return "LD level " + Quoted(levels.entry) + " is not a number. " + kHowToTypeLevels;
    case LevelsFault::NotAReportedLevel:
        return "LD level " + Quoted(levels.entry) +
               " is not a mortality level this program reports: a level is a percentage from 0.01 to "
               "99.99 with at most two decimals (for example 99.9 or 0.5).";
    case LevelsFault::TooMany:
        return "At most " + std::to_string(kMaxLethalLevels) + " LD levels can be given; " +
               std::to_string(levels.count) + " were typed.";
    }
    return "";
}
