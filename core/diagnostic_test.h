#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/proportion_statistics.h"

// Single-dose susceptibility tests, as resistance monitoring runs them:
// batches of insects (tubes or bottles) exposed to a diagnostic dose for a
// fixed time, their mortality read against the thresholds of a scheme (the
// WHO tube test's, the CDC bottle bioassay's, or a programme's own), after
// the scheme's rule for the control's mortality. Mortalities are judged in
// tenths of a percent, exactly as they are shown (98.0 %), so that what a
// table shows and the category it gives always agree.

struct Batch {
    std::int64_t exposed = 0;
    std::int64_t dead = 0;

    bool operator==(const Batch&) const = default;
};

// One test: a population exposed to one dose of one insecticide, with its
// control batches, and optionally the same population exposed with a
// synergist (its treated and control batches).
struct DiagnosticTest {
    std::string population;
    std::string insecticide;
    std::string doseText;  // as given: "0.75 %", "12.5 µg/bottle"
    double dose = 0;       // its number
    std::string doseUnit;  // what follows the number, trimmed: "%"
    std::string date;
    std::string site;
    std::vector<Batch> treated;
    std::vector<Batch> control;
    std::string synergist;  // its name; empty when not tested with one
    std::vector<Batch> synergistTreated;
    std::vector<Batch> synergistControl;

    bool operator==(const DiagnosticTest&) const = default;
};

// A bound of a scheme on a mortality in tenths of a percent.
enum class Comparison {
    Below,  // value < bound
    UpTo,   // value <= bound
    From,   // value >= bound
    Above,  // value > bound
};
struct Threshold {
    Comparison comparison = Comparison::From;
    int tenths = 0;  // 0 to 1000

    bool Meets(int valueTenths) const;
    bool operator==(const Threshold&) const = default;
};

// The rules of a scheme: what the control's mortality asks for, the
// categories of the judged mortality, the numbers of insects its
// thresholds assume, and the readings of intensity and synergist tests.
// The words of the categories are the scheme's own.
struct DiagnosticScheme {
    std::string name;
    Threshold noCorrection{Comparison::Below, 50};  // Below or UpTo: the control is not corrected for
    Threshold voidTest{Comparison::Above, 200};     // Above or From: the test must be repeated
    Threshold susceptible{Comparison::From, 980};   // From or Above
    std::optional<Threshold> possibleResistance = Threshold{Comparison::From, 900};
    std::int64_t fewestExposed = 0;  // fewer treated insects are flagged; 0 for no flag
    std::int64_t fewestControl = 0;
    Threshold intensity{Comparison::From, 980};          // the level at 5x and 10x
    Threshold synergistRestored{Comparison::From, 980};  // with the synergist
    std::string susceptibleWord = "Susceptible";
    std::string possibleResistanceWord = "Possible resistance";
    std::string resistanceWord = "Resistance";

    bool operator==(const DiagnosticScheme&) const = default;
};

enum class ControlRule {
    NoCorrection,  // the treated mortality as observed
    Abbott,        // Abbott's corrected mortality
    Void,          // the test must be repeated
    NoControl,     // an arm without control batches (synergist arms only: never judged)
};

enum class Category { Susceptible, PossibleResistance, Resistance, Void };

// One arm of a test (the insecticide alone, or with the synergist): its
// treated batches pooled, its control, the rule and the judged mortality.
struct ArmResult {
    int batches = 0;
    std::int64_t exposed = 0;
    std::int64_t dead = 0;
    BatchAgreement agreement;
    ProportionInterval observed;  // Wilson's, widened where the batches disagree
    int controlBatches = 0;
    std::int64_t controlExposed = 0;
    std::int64_t controlDead = 0;
    BatchAgreement controlAgreement;
    ProportionInterval control;
    int controlTenths = -1;
    ControlRule rule = ControlRule::NoCorrection;
    // Abbott's corrected mortality with its MOVER-R interval; computed
    // whenever there is a control that did not all die, whichever the rule.
    ProportionInterval corrected;
    bool correctedToZero = false;  // the treated mortality was below the control's
    // The mortality the category is judged on: observed or corrected, by the rule.
    ProportionInterval judged;
    int judgedTenths = -1;
    Category category = Category::Void;
};

enum class SynergistReading {
    None,            // no synergist arm
    NotNeeded,       // susceptible without the synergist
    Restored,        // the synergist's mortality meets the scheme's level
    PartlyRestored,  // higher than without, significantly, but below the level
    NotRestored,     // no significant difference (or lower with the synergist)
    Void,            // one of the two arms is void
};

struct DiagnosticResult {
    ArmResult arm;
    bool tooFewExposed = false;
    bool tooFewControl = false;
    std::optional<ArmResult> synergistArm;
    SynergistReading synergist = SynergistReading::None;
    double synergistPValue = 1;  // Fisher's exact test of the two treated mortalities
};

// The analysis of one test by the scheme. The test must hold at least one
// treated and one control batch, each with insects and no more dead than
// exposed, and a synergist arm with both kinds when it has either (the
// readers refuse any other); a control every insect of which died voids it.
DiagnosticResult AnalyseDiagnosticTest(const DiagnosticTest& test, const DiagnosticScheme& scheme);

// The WHO intensity of resistance from tests at 1x, 5x and 10x the
// diagnostic dose: the level at 5x met: low; not met at 5x but at 10x:
// moderate; not met at 10x: high.
enum class Intensity {
    None,  // no tests at 5x or 10x of this one
    Low,
    Moderate,
    High,
    NeedsFive,    // met at 10x, no valid test at 5x to tell low from moderate
    NeedsTen,     // not met at 5x, no valid test at 10x to tell moderate from high
    NoValidTest,  // the tests at 5x and 10x are void
    Ambiguous,    // several tests at one of the doses
};
// The place of each test in an intensity series: the tests of one
// population, insecticide, site and date with doses of one unit, the lowest
// the diagnostic dose (1x), others at 5 and 10 times it (to a relative
// 1e-6). `base` is the index of the 1x test of a 5x or 10x test, -1 otherwise.
struct IntensityPlace {
    Intensity reading = Intensity::None;  // on the 1x test
    int multiple = 0;                     // 1, 5 or 10 in a series; 0 outside one
    int base = -1;
    int fiveTimes = -1;  // on the 1x test: the tests read
    int tenTimes = -1;
};
std::vector<IntensityPlace> ReadIntensities(const std::vector<DiagnosticTest>& tests,
                                            const std::vector<DiagnosticResult>& results,
                                            const DiagnosticScheme& scheme);

// Every test of a set analysed by one scheme, with the intensity series
// among them.
struct DiagnosticAnalysis {
    DiagnosticScheme scheme;
    std::vector<DiagnosticTest> tests;
    std::vector<DiagnosticResult> results;  // one per test
    std::vector<IntensityPlace> intensity;  // one per test
};
DiagnosticAnalysis AnalyseDiagnosticTests(std::vector<DiagnosticTest> tests,
                                          const DiagnosticScheme& scheme);
