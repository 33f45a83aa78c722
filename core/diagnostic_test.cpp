#include "core/diagnostic_test.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

struct Pooled {
    std::vector<std::int64_t> dead;
    std::vector<std::int64_t> exposed;
    std::int64_t totalDead = 0;
    std::int64_t totalExposed = 0;
};

Pooled Pool(const std::vector<Batch>& batches) {
    Pooled pooled;
    for (const Batch& batch : batches) {
        pooled.dead.push_back(batch.dead);
        pooled.exposed.push_back(batch.exposed);
        pooled.totalDead += batch.dead;
        pooled.totalExposed += batch.exposed;
    }
    return pooled;
}

Category CategoryOf(int tenths, const DiagnosticScheme& scheme) {
    if (scheme.susceptible.Meets(tenths)) return Category::Susceptible;
    if (scheme.possibleResistance && scheme.possibleResistance->Meets(tenths)) {
        return Category::PossibleResistance;
    }
    return Category::Resistance;
}

ArmResult AnalyseArm(const std::vector<Batch>& treated, const std::vector<Batch>& control,
                     const DiagnosticScheme& scheme) {
    ArmResult arm;
    const Pooled t = Pool(treated);
    const Pooled c = Pool(control);
    arm.batches = static_cast<int>(treated.size());
    arm.exposed = t.totalExposed;
    arm.dead = t.totalDead;
    arm.agreement = TestBatchAgreement(t.dead, t.exposed);
    arm.observed = PooledMortalityInterval(t.totalDead, t.totalExposed, arm.agreement);
    arm.controlBatches = static_cast<int>(control.size());
    arm.controlExposed = c.totalExposed;
    arm.controlDead = c.totalDead;
    const int observedTenths = MortalityTenths(t.totalDead, t.totalExposed);
    if (c.totalExposed <= 0) {
        arm.rule = ControlRule::NoControl;
        arm.judged = arm.observed;
        arm.judgedTenths = observedTenths;
        arm.category = CategoryOf(arm.judgedTenths, scheme);
        return arm;
    }
    arm.controlAgreement = TestBatchAgreement(c.dead, c.exposed);
    arm.control = PooledMortalityInterval(c.totalDead, c.totalExposed, arm.controlAgreement);
    arm.controlTenths = MortalityTenths(c.totalDead, c.totalExposed);
    const bool everyControlDead = c.totalDead >= c.totalExposed;
    if (!everyControlDead) {
        arm.corrected = AbbottCorrectedInterval(arm.observed, arm.control);
        arm.correctedToZero = static_cast<double>(t.totalDead) * static_cast<double>(c.totalExposed) <
                              static_cast<double>(c.totalDead) * static_cast<double>(t.totalExposed);
    }
    if (everyControlDead || scheme.voidTest.Meets(arm.controlTenths)) {
        arm.rule = ControlRule::Void;
        arm.judged = arm.observed;
        arm.judgedTenths = observedTenths;
        arm.category = Category::Void;
        return arm;
    }
    if (scheme.noCorrection.Meets(arm.controlTenths)) {
        arm.rule = ControlRule::NoCorrection;
        arm.judged = arm.observed;
        arm.judgedTenths = observedTenths;
    } else {
        arm.rule = ControlRule::Abbott;
        arm.judged = arm.corrected;
        arm.judgedTenths =
            CorrectedMortalityTenths(t.totalDead, t.totalExposed, c.totalDead, c.totalExposed);
    }
    arm.category = CategoryOf(arm.judgedTenths, scheme);
    return arm;
}

// Doses whose ratio is `multiple` to a relative 1e-6: 0.25 / 0.05 is 5 up
// to the rounding of the doses' decimals.
bool IsMultiple(double dose, double base, int multiple) {
    return std::fabs(dose / base - multiple) <= 1e-6 * multiple;
}

}  // namespace

bool Threshold::Meets(int valueTenths) const {
    switch (comparison) {
    case Comparison::Below:
        return valueTenths < tenths;
    case Comparison::UpTo:
        return valueTenths <= tenths;
    case Comparison::From:
        return valueTenths >= tenths;
    case Comparison::Above:
        return valueTenths > tenths;
    }
    return false;
}

DiagnosticResult AnalyseDiagnosticTest(const DiagnosticTest& test, const DiagnosticScheme& scheme) {
    DiagnosticResult result;
    result.arm = AnalyseArm(test.treated, test.control, scheme);
    result.tooFewExposed = scheme.fewestExposed > 0 && result.arm.exposed < scheme.fewestExposed;
    result.tooFewControl = scheme.fewestControl > 0 && result.arm.controlExposed < scheme.fewestControl;
    if (test.synergistTreated.empty()) return result;
    result.synergistArm = AnalyseArm(test.synergistTreated, test.synergistControl, scheme);
    const ArmResult& without = result.arm;
    const ArmResult& with = *result.synergistArm;
    result.synergistPValue = FisherExactTwoSided(with.dead, with.exposed, without.dead, without.exposed);
    if (without.category == Category::Void || with.category == Category::Void) {
        result.synergist = SynergistReading::Void;
    } else if (without.category == Category::Susceptible) {
        result.synergist = SynergistReading::NotNeeded;
    } else if (scheme.synergistRestored.Meets(with.judgedTenths)) {
        result.synergist = SynergistReading::Restored;
    } else if (result.synergistPValue < 0.05 && with.judgedTenths > without.judgedTenths) {
        result.synergist = SynergistReading::PartlyRestored;
    } else {
        result.synergist = SynergistReading::NotRestored;
    }
    return result;
}

std::vector<IntensityPlace> ReadIntensities(const std::vector<DiagnosticTest>& tests,
                                            const std::vector<DiagnosticResult>& results,
                                            const DiagnosticScheme& scheme) {
    std::vector<IntensityPlace> places(tests.size());
    using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    std::map<Key, std::vector<int>> series;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const DiagnosticTest& test = tests[i];
        if (!(test.dose > 0)) continue;
        series[{test.population, test.insecticide, test.site, test.date, test.doseUnit}].push_back(
            static_cast<int>(i));
    }
    for (const auto& [key, members] : series) {
        double base = tests[static_cast<std::size_t>(members.front())].dose;
        for (int i : members) base = std::min(base, tests[static_cast<std::size_t>(i)].dose);
        std::vector<int> at[3];  // 1x, 5x, 10x
        for (int i : members) {
            const double dose = tests[static_cast<std::size_t>(i)].dose;
            if (IsMultiple(dose, base, 1)) at[0].push_back(i);
            if (IsMultiple(dose, base, 5)) at[1].push_back(i);
            if (IsMultiple(dose, base, 10)) at[2].push_back(i);
        }
        if (at[1].empty() && at[2].empty()) continue;
        const int multiples[3] = {1, 5, 10};
        for (int k = 0; k < 3; ++k) {
            for (int i : at[k]) places[static_cast<std::size_t>(i)].multiple = multiples[k];
        }
        const bool ambiguous = at[0].size() > 1 || at[1].size() > 1 || at[2].size() > 1;
        if (!ambiguous) {
            for (int k = 1; k < 3; ++k) {
                for (int i : at[k]) places[static_cast<std::size_t>(i)].base = at[0].front();
            }
        }
        for (int first : at[0]) {
            IntensityPlace& place = places[static_cast<std::size_t>(first)];
            if (ambiguous) {
                place.reading = Intensity::Ambiguous;
                continue;
            }
            place.fiveTimes = at[1].empty() ? -1 : at[1].front();
            place.tenTimes = at[2].empty() ? -1 : at[2].front();
            // A test at a multiple counts when it is not void.
            const auto valid = [&](int index) {
                return index >= 0 &&
                       results[static_cast<std::size_t>(index)].arm.category != Category::Void;
            };
            const auto meets = [&](int index) {
                return scheme.intensity.Meets(results[static_cast<std::size_t>(index)].arm.judgedTenths);
            };
            const bool five = valid(place.fiveTimes);
            const bool ten = valid(place.tenTimes);
            if (five && meets(place.fiveTimes)) {
                place.reading = Intensity::Low;
            } else if (ten) {
                place.reading = !meets(place.tenTimes) ? Intensity::High
                                : five                 ? Intensity::Moderate
                                                       : Intensity::NeedsFive;
            } else {
                place.reading = five ? Intensity::NeedsTen : Intensity::NoValidTest;
            }
        }
    }
    return places;
}

DiagnosticAnalysis AnalyseDiagnosticTests(std::vector<DiagnosticTest> tests,
                                          const DiagnosticScheme& scheme) {
    DiagnosticAnalysis analysis;
    analysis.scheme = scheme;
    analysis.tests = std::move(tests);
    for (const DiagnosticTest& test : analysis.tests) {
        analysis.results.push_back(AnalyseDiagnosticTest(test, scheme));
    }
    analysis.intensity = ReadIntensities(analysis.tests, analysis.results, scheme);
    return analysis;
}
