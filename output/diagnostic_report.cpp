#include "output/diagnostic_report.h"

#include <algorithm>
#include <cmath>

#include "core/lethal_levels.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "input/diagnostic_grid.h"
#include "output/csv_table.h"
#include "output/run_summary.h"

namespace {

std::string Count(std::int64_t value) {
    return std::to_string(value);
}

// The number of characters of a UTF-8 text, for padding columns.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

std::string IntervalText(const ProportionInterval& interval) {
    return PercentText(interval.lower) + " to " + PercentText(interval.upper);
}

// The judged mortality with its interval: "68.1 (57.3 to 77.5)".
std::string MortalityCell(const ArmResult& arm) {
    return TenthsText(arm.judgedTenths) + " (" + IntervalText(arm.judged) + ")";
}

std::string ControlCell(const ArmResult& arm) {
    if (arm.controlExposed <= 0) return "";
    return TenthsText(arm.controlTenths) + " (" + Count(arm.controlDead) + "/" +
           Count(arm.controlExposed) + ")";
}

// Complements of a bound: "below 5" is met by what "from 5" is not.
Threshold Complement(const Threshold& bound) {
    switch (bound.comparison) {
    case Comparison::Below:
        return {Comparison::From, bound.tenths};
    case Comparison::UpTo:
        return {Comparison::Above, bound.tenths};
    case Comparison::From:
        return {Comparison::Below, bound.tenths};
    case Comparison::Above:
        return {Comparison::UpTo, bound.tenths};
    }
    return bound;
}

// The rule as the scheme states it: "below 5 %", "from 5 % up to 20 %", "above 20 %".
std::string RuleBounds(ControlRule rule, const DiagnosticScheme& scheme) {
    switch (rule) {
    case ControlRule::NoCorrection:
        return ThresholdText(scheme.noCorrection);
    case ControlRule::Abbott:
        return ThresholdText(Complement(scheme.noCorrection)) + " " +
               ThresholdText(Complement(scheme.voidTest));
    case ControlRule::Void:
        return ThresholdText(scheme.voidTest);
    case ControlRule::NoControl:
        return "";
    }
    return "";
}

std::string CorrectedCell(const ArmResult& arm, const DiagnosticScheme& scheme) {
    switch (arm.rule) {
    case ControlRule::NoCorrection:
        return "No (" + RuleBounds(arm.rule, scheme) + ")";
    case ControlRule::Abbott:
        return "Yes, Abbott (" + RuleBounds(arm.rule, scheme) + ")";
    case ControlRule::Void:
        return arm.controlDead >= arm.controlExposed ? "Void (every control insect dead)"
                                                     : "Void (" + RuleBounds(arm.rule, scheme) + ")";
    case ControlRule::NoControl:
        return "No control";
    }
    return "";
}

std::string AgreementText(const BatchAgreement& agreement) {
    return "chi-square " + PlainNumberText(ScaledRound(agreement.chiSquare, 2)) + " on " +
           std::to_string(agreement.df) + " df, P = " + SignificantNumberText(agreement.pValue, 4);
}

std::string TestName(const DiagnosticTest& test) {
    return test.population + ", " + test.insecticide + " " + test.doseText;
}

std::string MultipleText(const DiagnosticAnalysis& analysis, int index) {
    return index < 0 ? std::string()
                     : TenthsText(analysis.results[static_cast<std::size_t>(index)].arm.judgedTenths) +
                           " % at " + analysis.tests[static_cast<std::size_t>(index)].doseText;
}

// The notes of a test, each a sentence.
std::vector<std::string> Notes(const DiagnosticAnalysis& analysis, std::size_t index) {
    const DiagnosticTest& test = analysis.tests[index];
    const DiagnosticResult& result = analysis.results[index];
    const DiagnosticScheme& scheme = analysis.scheme;
    const ArmResult& arm = result.arm;
    std::vector<std::string> notes;
    if (!arm.agreement.agree) {
        notes.push_back("The " + std::to_string(arm.batches) + " treated batches disagree (" +
                        AgreementText(arm.agreement) +
                        "): the interval is widened by their dispersion " +
                        PlainNumberText(ScaledRound(arm.agreement.dispersion, 2)) + ".");
    }
    if (!arm.controlAgreement.agree) {
        notes.push_back("The " + std::to_string(arm.controlBatches) + " control batches disagree (" +
                        AgreementText(arm.controlAgreement) +
                        "): the interval is widened by their dispersion " +
                        PlainNumberText(ScaledRound(arm.controlAgreement.dispersion, 2)) + ".");
    }
    if (arm.rule == ControlRule::Void) notes.push_back("The test is void: repeat it.");
    if (result.tooFewExposed) {
        notes.push_back(Count(arm.exposed) + " insects exposed, fewer than the " +
                        Count(scheme.fewestExposed) + " the scheme's thresholds assume.");
    }
    if (result.tooFewControl) {
        notes.push_back(Count(arm.controlExposed) + " insects in the control, fewer than the " +
                        Count(scheme.fewestControl) + " the scheme's thresholds assume.");
    }
    if (arm.rule == ControlRule::Abbott && arm.correctedToZero) {
        notes.push_back("The treated mortality is below the control's: corrected to 0 %.");
    }
    const IntensityPlace& place = analysis.intensity[index];
    if (place.multiple > 1 && place.base >= 0) {
        notes.push_back("At " + std::to_string(place.multiple) + "x the diagnostic dose " +
                        analysis.tests[static_cast<std::size_t>(place.base)].doseText + ".");
    }
    if (place.multiple == 1 && place.reading != Intensity::Ambiguous) {
        std::string from;
        if (place.fiveTimes >= 0) from += MultipleText(analysis, place.fiveTimes) + " (5x)";
        if (place.tenTimes >= 0)
            from += (from.empty() ? "" : " and ") + MultipleText(analysis, place.tenTimes) + " (10x)";
        notes.push_back("Intensity from " + from + ".");
    }
    if (result.synergistArm) {
        const ArmResult& with = *result.synergistArm;
        notes.push_back("With " + test.synergist + ": " + TenthsText(with.judgedTenths) + " % (" +
                        IntervalText(with.judged) + "), its control " + TenthsText(with.controlTenths) +
                        " %, " + ControlRuleText(with.rule) +
                        "; Fisher's exact test against without it, P = " +
                        SignificantNumberText(result.synergistPValue, 4) + ".");
        if (!with.agreement.agree) {
            notes.push_back("The synergist's batches disagree (" + AgreementText(with.agreement) + ").");
        }
    }
    return notes;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
    return text;
}

const char* ControlRuleKey(ControlRule rule) {
    switch (rule) {
    case ControlRule::NoCorrection:
        return "no correction";
    case ControlRule::Abbott:
        return "abbott";
    case ControlRule::Void:
        return "void";
    case ControlRule::NoControl:
        return "no control";
    }
    return "";
}

double Percent(double fraction) {
    return 100 * fraction;
}

// Lines ended with "\r\n".
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

std::string TenthsText(int tenths) {
    if (tenths < 0) return "";
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string PercentText(double fraction) {
    if (!std::isfinite(fraction)) return "";
    return TenthsText(static_cast<int>(RoundHalfEven(fraction * 1000)));
}

std::string ThresholdText(const Threshold& threshold) {
    static const char* const kWords[] = {"below", "up to", "from", "above"};
    std::string number = std::to_string(threshold.tenths / 10);
    if (threshold.tenths % 10 != 0) number += "." + std::to_string(threshold.tenths % 10);
    return std::string(kWords[static_cast<int>(threshold.comparison)]) + " " + number + " %";
}

std::string SchemeRulesText(const DiagnosticScheme& scheme) {
    std::string text = "Control mortality " + RuleBounds(ControlRule::NoCorrection, scheme) +
                       ": no correction; " + RuleBounds(ControlRule::Abbott, scheme) +
                       ": Abbott's correction; " + RuleBounds(ControlRule::Void, scheme) +
                       ": the test is void and must be repeated.\n";
    text += "Mortality " + ThresholdText(scheme.susceptible) + ": " + scheme.susceptibleWord + "; ";
    if (scheme.possibleResistance) {
        text += ThresholdText(*scheme.possibleResistance) + " and " +
                ThresholdText(Complement(scheme.susceptible)) + ": " + scheme.possibleResistanceWord +
                "; " + ThresholdText(Complement(*scheme.possibleResistance)) + ": " +
                scheme.resistanceWord + ".\n";
    } else {
        text += ThresholdText(Complement(scheme.susceptible)) + ": " + scheme.resistanceWord + ".\n";
    }
    if (scheme.fewestExposed > 0 || scheme.fewestControl > 0) {
        text += "Flagged: fewer than " + Count(scheme.fewestExposed) + " insects exposed or " +
                Count(scheme.fewestControl) + " in the control.\n";
    }
    text += "Intensity: " + ThresholdText(scheme.intensity) + " at 5x the diagnostic dose: low; " +
            ThresholdText(Complement(scheme.intensity)) + " at 5x and " +
            ThresholdText(scheme.intensity) + " at 10x: moderate; " +
            ThresholdText(Complement(scheme.intensity)) + " at 10x: high.\n";
    text += "Synergist: " + ThresholdText(scheme.synergistRestored) +
            " with it: susceptibility restored; higher than without it (Fisher's exact test, 5 %) but " +
            ThresholdText(Complement(scheme.synergistRestored)) +
            ": partly restored; no significant "
            "difference: not restored.\n";
    return text;
}

std::string ControlRuleText(ControlRule rule) {
    switch (rule) {
    case ControlRule::NoCorrection:
        return "no correction";
    case ControlRule::Abbott:
        return "Abbott's correction";
    case ControlRule::Void:
        return "void: the test must be repeated";
    case ControlRule::NoControl:
        return "no control";
    }
    return "";
}

std::string CategoryText(Category category, const DiagnosticScheme& scheme) {
    switch (category) {
    case Category::Susceptible:
        return scheme.susceptibleWord;
    case Category::PossibleResistance:
        return scheme.possibleResistanceWord;
    case Category::Resistance:
        return scheme.resistanceWord;
    case Category::Void:
        return "Void: repeat the test";
    }
    return "";
}

std::string IntensityText(Intensity intensity) {
    switch (intensity) {
    case Intensity::None:
        return "";
    case Intensity::Low:
        return "Low intensity";
    case Intensity::Moderate:
        return "Moderate intensity";
    case Intensity::High:
        return "High intensity";
    case Intensity::NeedsFive:
        return "Low or moderate: no valid test at 5x";
    case Intensity::NeedsTen:
        return "Moderate or high: no valid test at 10x";
    case Intensity::NoValidTest:
        return "Not read: the tests at 5x and 10x are void";
    case Intensity::Ambiguous:
        return "Not read: several tests at one dose";
    }
    return "";
}

std::string SynergistReadingText(SynergistReading reading) {
    switch (reading) {
    case SynergistReading::None:
        return "";
    case SynergistReading::NotNeeded:
        return "not needed: susceptible without it";
    case SynergistReading::Restored:
        return "susceptibility restored";
    case SynergistReading::PartlyRestored:
        return "partly restored";
    case SynergistReading::NotRestored:
        return "not restored";
    case SynergistReading::Void:
        return "not read: a void test";
    }
    return "";
}

DiagnosticResultRow DiagnosticResultRowOf(const DiagnosticAnalysis& analysis, std::size_t index) {
    const DiagnosticTest& test = analysis.tests[index];
    const DiagnosticResult& result = analysis.results[index];
    const ArmResult& arm = result.arm;
    const IntensityPlace& place = analysis.intensity[index];
    DiagnosticResultRow row;
    row.category = arm.category;
    std::string intensity = place.multiple == 1  ? IntensityText(place.reading)
                            : place.multiple > 1 ? std::to_string(place.multiple) + "x"
                                                 : "";
    std::string synergist = result.synergistArm
                                ? test.synergist + ": " + SynergistReadingText(result.synergist)
                                : std::string();
    row.cells = {test.population,
                 test.insecticide,
                 test.doseText,
                 Count(arm.exposed),
                 Count(arm.dead),
                 ControlCell(arm),
                 CorrectedCell(arm, analysis.scheme),
                 MortalityCell(arm),
                 CategoryText(arm.category, analysis.scheme),
                 intensity,
                 synergist,
                 Joined(Notes(analysis, index), " ")};
    return row;
}

DiagnosticResultRow RefusedResultRow(const RefusedTest& refused) {
    DiagnosticResultRow row;
    row.refused = true;
    row.cells.assign(kDiagnosticResultColumnCount, "");
    row.cells[0] = refused.population;
    row.cells[1] = refused.insecticide;
    row.cells[2] = refused.doseText;
    row.cells[8] = "Not read";
    row.cells[11] = Joined(refused.problems, " ");
    return row;
}

std::string DiagnosticTableText(const DiagnosticAnalysis& analysis,
                                const std::vector<RefusedTest>& refused) {
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back(std::begin(kDiagnosticResultColumns), std::end(kDiagnosticResultColumns));
    for (std::size_t i = 0; i < analysis.tests.size(); ++i)
        rows.push_back(DiagnosticResultRowOf(analysis, i).cells);
    for (const RefusedTest& each : refused) rows.push_back(RefusedResultRow(each).cells);
    for (auto& row : rows) {
        for (std::string& cell : row) cell = EscapedForMessage(cell);
    }
    std::vector<std::size_t> widths(kDiagnosticResultColumnCount, 0);
    for (const auto& row : rows) {
        for (int c = 0; c + 1 < kDiagnosticResultColumnCount; ++c) {
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)],
                                                           Characters(row[static_cast<std::size_t>(c)]));
        }
    }
    std::string text = "Scheme: " + EscapedForMessage(analysis.scheme.name) + "\n";
    for (const auto& row : rows) {
        std::string line;
        for (int c = 0; c < kDiagnosticResultColumnCount; ++c) {
            const std::string& cell = row[static_cast<std::size_t>(c)];
            line += cell;
            if (c + 1 < kDiagnosticResultColumnCount) {
                line += std::string(widths[static_cast<std::size_t>(c)] - Characters(cell) + 2, ' ');
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    return text;
}

std::string DiagnosticReportText(const DiagnosticAnalysis& analysis,
                                 const std::vector<RefusedTest>& refused) {
    const DiagnosticScheme& scheme = analysis.scheme;
    std::string text = "Single-dose susceptibility tests\n\n";
    text += "Scheme: " + scheme.name + "\n" + SchemeRulesText(scheme);
    text +=
        "\nMortalities are in percent, judged to one decimal as shown. Intervals are 95 %: Wilson's "
        "score "
        "interval for the pooled treated and control mortalities, widened to the effective sample size "
        "n / "
        "dispersion where Pearson's chi-square finds the batches disagree (P below 0.05); Abbott's "
        "corrected "
        "mortality by the MOVER-R interval of the ratio of the treated and control survivals (Donner "
        "and "
        "Zou 2012) on their Wilson limits, which carries the control's uncertainty.\n";
    text += "\nTests: " + std::to_string(analysis.tests.size());
    if (!refused.empty()) text += ", and " + std::to_string(refused.size()) + " not read";
    text += "\n";
    for (std::size_t i = 0; i < analysis.tests.size(); ++i) {
        const DiagnosticTest& test = analysis.tests[i];
        const DiagnosticResult& result = analysis.results[i];
        const ArmResult& arm = result.arm;
        text += "\nTest " + std::to_string(i + 1) + ": " + TestName(test);
        std::vector<std::string> when;
        if (!test.date.empty()) when.push_back(test.date);
        if (!test.site.empty()) when.push_back(test.site);
        if (!when.empty()) text += " (" + Joined(when, ", ") + ")";
        text += "\n";
        text += "  Treated: " + std::to_string(arm.batches) + " batches, " + Count(arm.dead) +
                " dead of " + Count(arm.exposed) + " (" + BatchesText(test.treated) + ")\n";
        text += "  Observed mortality: " + PercentText(arm.observed.estimate) + " % (" +
                IntervalText(arm.observed) + ")\n";
        if (arm.agreement.df > 0) {
            text += "  Batches: " + AgreementText(arm.agreement) + ": " +
                    (arm.agreement.agree ? "they agree" : "they disagree") + "\n";
        }
        text += "  Control: " + std::to_string(arm.controlBatches) + " batches, " +
                Count(arm.controlDead) + " dead of " + Count(arm.controlExposed) + " (" +
                BatchesText(test.control) + "): " + TenthsText(arm.controlTenths) + " % (" +
                IntervalText(arm.control) + ")\n";
        text +=
            "  Rule: control " + RuleBounds(arm.rule, scheme) + ": " + ControlRuleText(arm.rule) + "\n";
        if (arm.rule == ControlRule::Abbott) {
            text += "  Corrected mortality: " + TenthsText(arm.judgedTenths) + " % (" +
                    IntervalText(arm.corrected) + ")\n";
        }
        text += "  Category: " + CategoryText(arm.category, scheme) + "\n";
        const IntensityPlace& place = analysis.intensity[i];
        if (place.multiple == 1) text += "  Intensity: " + IntensityText(place.reading) + "\n";
        if (result.synergistArm) {
            text +=
                "  Synergist " + test.synergist + ": " + SynergistReadingText(result.synergist) + "\n";
            text += "    With the synergist: " + BatchesText(test.synergistTreated) + "; its control " +
                    BatchesText(test.synergistControl) + "\n";
        }
        for (const std::string& note : Notes(analysis, i)) text += "  " + note + "\n";
    }
    if (!refused.empty()) {
        text += "\nNot read:\n";
        for (const RefusedTest& each : refused) {
            text += "  " + each.population + ", " + each.insecticide + " " + each.doseText + ":\n";
            for (const std::string& problem : each.problems) text += "    " + problem + "\n";
        }
    }
    return WithCrLf(text);
}

std::string DiagnosticTableCsv(const DiagnosticAnalysis& analysis,
                               const std::vector<RefusedTest>& refused) {
    std::string csv = CsvRecord({"status",
                                 "population",
                                 "insecticide",
                                 "dose",
                                 "dose_value",
                                 "dose_unit",
                                 "date",
                                 "site",
                                 "scheme",
                                 "batches",
                                 "exposed",
                                 "dead",
                                 "mortality",
                                 "mortality_lower",
                                 "mortality_upper",
                                 "batches_chi_square",
                                 "batches_df",
                                 "batches_p_value",
                                 "batches_agree",
                                 "control_batches",
                                 "control_exposed",
                                 "control_dead",
                                 "control_mortality",
                                 "control_lower",
                                 "control_upper",
                                 "control_rule",
                                 "corrected_mortality",
                                 "corrected_lower",
                                 "corrected_upper",
                                 "judged_mortality",
                                 "category",
                                 "too_few_insects",
                                 "intensity_multiple",
                                 "intensity",
                                 "synergist",
                                 "synergist_exposed",
                                 "synergist_dead",
                                 "synergist_control_exposed",
                                 "synergist_control_dead",
                                 "synergist_control_rule",
                                 "synergist_mortality",
                                 "synergist_lower",
                                 "synergist_upper",
                                 "synergist_p_value",
                                 "synergist_reading",
                                 "note"});
    const DiagnosticScheme& scheme = analysis.scheme;
    for (std::size_t i = 0; i < analysis.tests.size(); ++i) {
        const DiagnosticTest& test = analysis.tests[i];
        const DiagnosticResult& result = analysis.results[i];
        const ArmResult& arm = result.arm;
        const IntensityPlace& place = analysis.intensity[i];
        const bool corrected = arm.controlDead < arm.controlExposed;
        std::vector<std::string> fields = {
            "ok",
            CsvText(test.population),
            CsvText(test.insecticide),
            CsvText(test.doseText),
            CsvNumber(test.dose),
            CsvText(test.doseUnit),
            CsvText(test.date),
            CsvText(test.site),
            CsvText(scheme.name),
            std::to_string(arm.batches),
            Count(arm.exposed),
            Count(arm.dead),
            CsvNumber(Percent(arm.observed.estimate)),
            CsvNumber(Percent(arm.observed.lower)),
            CsvNumber(Percent(arm.observed.upper)),
            CsvNumber(arm.agreement.chiSquare),
            std::to_string(arm.agreement.df),
            CsvNumber(arm.agreement.pValue),
            arm.agreement.agree ? "yes" : "no",
            std::to_string(arm.controlBatches),
            Count(arm.controlExposed),
            Count(arm.controlDead),
            CsvNumber(Percent(arm.control.estimate)),
            CsvNumber(Percent(arm.control.lower)),
            CsvNumber(Percent(arm.control.upper)),
            ControlRuleKey(arm.rule),
            corrected ? CsvNumber(Percent(arm.corrected.estimate)) : "",
            corrected ? CsvNumber(Percent(arm.corrected.lower)) : "",
            corrected ? CsvNumber(Percent(arm.corrected.upper)) : "",
            arm.category == Category::Void ? "" : TenthsText(arm.judgedTenths),
            CsvText(CategoryText(arm.category, scheme)),
            result.tooFewExposed || result.tooFewControl ? "yes" : "no",
            place.multiple > 0 ? std::to_string(place.multiple) : "",
            CsvText(place.multiple == 1 ? IntensityText(place.reading) : ""),
            CsvText(test.synergist)};
        if (result.synergistArm) {
            const ArmResult& with = *result.synergistArm;
            for (const std::string& field :
                 {Count(with.exposed), Count(with.dead), Count(with.controlExposed),
                  Count(with.controlDead), std::string(ControlRuleKey(with.rule)),
                  with.category == Category::Void ? std::string() : TenthsText(with.judgedTenths),
                  CsvNumber(Percent(with.judged.lower)), CsvNumber(Percent(with.judged.upper)),
                  CsvNumber(result.synergistPValue), CsvText(SynergistReadingText(result.synergist))}) {
                fields.push_back(field);
            }
        } else {
            fields.insert(fields.end(), 10, "");
        }
        fields.push_back(CsvText(Joined(Notes(analysis, i), " ")));
        csv += CsvRecord(fields);
    }
    for (const RefusedTest& each : refused) {
        std::vector<std::string> fields(46, "");
        fields[0] = "refused";
        fields[1] = CsvText(each.population);
        fields[2] = CsvText(each.insecticide);
        fields[3] = CsvText(each.doseText);
        fields[8] = CsvText(scheme.name);
        fields[45] = CsvText(Joined(each.problems, " "));
        csv += CsvRecord(fields);
    }
    return csv;
}

std::string DiscriminatingDoseText(const DiscriminatingDose& dose, DoseMeasure measure) {
    const std::string level = LethalLevelName(dose.lethalDose.percent, measure);
    return std::string("Discriminating ") + MeasureOf(measure).noun + " = " +
           PlainNumberText(dose.times) + " x " + level + " = " + PlainNumberText(dose.dose) + "  (95% " +
           LimitsWords(dose.lethalDose.method) + " " +
           LimitsText(dose.lower, dose.upper, dose.lethalDose.limitsExist) + ")\n";
}

std::string DiscriminatingDoseCsvHeader(const TextConventions& conventions) {
    std::vector<std::string> columns = {
        "file", "description", "model",    "fit",  "natural_mortality", "level",      "times",
        "ld",   "ld_lower",    "ld_upper", "dose", "dose_lower",        "dose_upper", "status"};
    if (conventions.stated) {
        columns.insert(columns.end(), ConventionColumns().begin(), ConventionColumns().end());
    }
    return CsvRecord(columns);
}

std::string DiscriminatingDoseCsvRecord(const Dataset& reference, const ModelFit& fit, double percent,
                                        double times, const std::string& status,
                                        const TextConventions& conventions) {
    const DiscriminatingDose dose = DiscriminatingDoseOf(fit, percent, times);
    const bool ok = status.empty();
    std::vector<std::string> fields = {CsvText(reference.source),
                                       CsvText(reference.description),
                                       ResponseModelKey(fit.choice.model),
                                       FitMethodKey(fit.choice.method),
                                       NaturalMortalityKey(fit.choice.natural),
                                       CsvNumber(percent),
                                       CsvNumber(times),
                                       ok ? CsvNumber(dose.lethalDose.dose) : "",
                                       ok ? CsvNumber(dose.lethalDose.lower) : "",
                                       ok ? CsvNumber(dose.lethalDose.upper) : "",
                                       ok ? CsvNumber(dose.dose) : "",
                                       ok ? CsvNumber(dose.lower) : "",
                                       ok ? CsvNumber(dose.upper) : "",
                                       ok ? "ok" : CsvText(status)};
    if (conventions.stated) {
        const std::vector<std::string> more = ConventionFields(fit.choice, conventions.measure);
        fields.insert(fields.end(), more.begin(), more.end());
    }
    return CsvRecord(fields);
}
