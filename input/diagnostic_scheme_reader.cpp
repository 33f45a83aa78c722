#include "input/diagnostic_scheme_reader.h"

#include <optional>
#include <sstream>
#include <vector>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/quoted_fields.h"
#include "input/small_text_file.h"

const char* const kWhoSchemeText =
    "# The WHO tube test: Test procedures for insecticide resistance monitoring\n"
    "# in malaria vector mosquitoes, second edition (World Health Organization,\n"
    "# Geneva, 2016). Copy this file and edit it for a programme's own rules.\n"
    "name: WHO tube test (2016)\n"
    "no correction: below 5\n"
    "void: above 20\n"
    "susceptible: from 98\n"
    "possible resistance: from 90\n"
    "fewest exposed: 100\n"
    "fewest in control: 50\n"
    "intensity: from 98\n"
    "synergist restored: from 98\n"
    "susceptible word: Susceptible\n"
    "possible resistance word: Possible resistance, to be confirmed\n"
    "resistance word: Confirmed resistance\n";

const char* const kCdcSchemeText =
    "# The CDC bottle bioassay: Guideline for evaluating insecticide resistance\n"
    "# in vectors using the CDC bottle bioassay (Centers for Disease Control and\n"
    "# Prevention, Atlanta). Intensity and synergist readings are the WHO's.\n"
    "name: CDC bottle bioassay\n"
    "no correction: up to 3\n"
    "void: above 10\n"
    "susceptible: from 97\n"
    "possible resistance: from 80\n"
    "intensity: from 98\n"
    "synergist restored: from 98\n"
    "susceptible word: Susceptible\n"
    "possible resistance word: Possible resistance, to be confirmed\n"
    "resistance word: Resistance\n";

namespace {

const char* ComparisonWords(Comparison comparison) {
    switch (comparison) {
    case Comparison::Below:
        return "below";
    case Comparison::UpTo:
        return "up to";
    case Comparison::From:
        return "from";
    case Comparison::Above:
        return "above";
    }
    return "";
}

// A percentage from 0 to 100 with at most one decimal, in tenths.
std::optional<int> Tenths(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() || whole.size() > 3 || decimals.size() > 1 ||
        (point != std::string::npos && decimals.empty())) {
        return std::nullopt;
    }
    for (char c : whole + decimals) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int tenths = std::stoi(whole) * 10 + (decimals.empty() ? 0 : decimals[0] - '0');
    if (tenths > 1000) return std::nullopt;
    return tenths;
}

// "below 5" and the like, with the comparisons the key allows.
std::optional<Threshold> ParseBound(const std::string& value, std::vector<Comparison> allowed,
                                    std::string& problem) {
    for (Comparison comparison :
         {Comparison::UpTo, Comparison::Below, Comparison::From, Comparison::Above}) {
        const std::string words = std::string(ComparisonWords(comparison)) + " ";
        if (value.rfind(words, 0) != 0) continue;
        bool ok = false;
        for (Comparison each : allowed) ok = ok || each == comparison;
        const std::string number = TrimBlanks(value.substr(words.size()));
        if (!ok) {
            problem = "'" + std::string(ComparisonWords(comparison)) +
                      "' does not go with this rule; it takes '" + ComparisonWords(allowed[0]) +
                      "' or '" + ComparisonWords(allowed[1]) + "'";
            return std::nullopt;
        }
        const std::optional<int> tenths = Tenths(number);
        if (!tenths) {
            problem = Quoted(number) + " is not a percentage from 0 to 100 with at most one decimal";
            return std::nullopt;
        }
        return Threshold{comparison, *tenths};
    }
    problem = Quoted(value) + " is not a bound: write it 'below N', 'up to N', 'from N' or 'above N'";
    return std::nullopt;
}

// The highest value a lower bound (below, up to) takes in, the lowest an
// upper bound (from, above) takes in.
int HighestIn(const Threshold& bound) {
    return bound.comparison == Comparison::Below ? bound.tenths - 1 : bound.tenths;
}
int LowestIn(const Threshold& bound) {
    return bound.comparison == Comparison::Above ? bound.tenths + 1 : bound.tenths;
}

}  // namespace

SchemeRead ParseScheme(std::string_view text, const std::string& fileName) {
    SchemeRead read;
    read.text = std::string(text);
    DiagnosticScheme& scheme = read.scheme;
    const std::string where = "Scheme '" + EscapedForMessage(fileName) + "'";
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool seen[12] = {};
    static const char* const kKeys[12] = {"name",
                                          "no correction",
                                          "void",
                                          "susceptible",
                                          "possible resistance",
                                          "fewest exposed",
                                          "fewest in control",
                                          "intensity",
                                          "synergist restored",
                                          "susceptible word",
                                          "possible resistance word",
                                          "resistance word"};
    bool intensityGiven = false;
    bool synergistGiven = false;
    scheme.possibleResistance.reset();
    auto fail = [&](const std::string& problem) {
        read.error = where + ", line " + std::to_string(number) + ": " + problem + ".";
        return read;
    };
    for (LineRead got; (got = ReadTextLine(in, line, number == 0)) != LineRead::End;) {
        ++number;
        if (got == LineRead::TooLong)
            return fail("longer than " + std::to_string(kMaxLineLength) + " bytes");
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const std::size_t colon = trimmed.find(':');
        if (colon == std::string::npos) return fail("not a line 'key: value'");
        const std::string key = TrimBlanks(trimmed.substr(0, colon));
        const std::string value = TrimBlanks(trimmed.substr(colon + 1));
        int index = -1;
        for (int k = 0; k < 12; ++k) {
            if (key == kKeys[k]) index = k;
        }
        if (index < 0) return fail("unknown key " + Quoted(key));
        if (seen[index]) return fail("'" + key + "' is given twice");
        seen[index] = true;
        if (value.empty()) return fail("'" + key + "' has no value");
        std::string problem;
        std::optional<Threshold> bound;
        switch (index) {
        case 0:
            scheme.name = value;
            break;
        case 1:
            bound = ParseBound(value, {Comparison::Below, Comparison::UpTo}, problem);
            if (bound) scheme.noCorrection = *bound;
            break;
        case 2:
            bound = ParseBound(value, {Comparison::Above, Comparison::From}, problem);
            if (bound) scheme.voidTest = *bound;
            break;
        case 3:
            bound = ParseBound(value, {Comparison::From, Comparison::Above}, problem);
            if (bound) scheme.susceptible = *bound;
            break;
        case 4:
            bound = ParseBound(value, {Comparison::From, Comparison::Above}, problem);
            if (bound) scheme.possibleResistance = *bound;
            break;
        case 5:
        case 6: {
            const StrictNumber count = ParseStrictNumber(value);
            if (!count.value || *count.value < 0 || *count.value > 1e9 ||
                *count.value != static_cast<double>(static_cast<long long>(*count.value))) {
                return fail(Quoted(value) + " is not a whole number of insects");
            }
            (index == 5 ? scheme.fewestExposed : scheme.fewestControl) =
                static_cast<std::int64_t>(*count.value);
            break;
        }
        case 7:
            bound = ParseBound(value, {Comparison::From, Comparison::Above}, problem);
            if (bound) scheme.intensity = *bound;
            intensityGiven = true;
            break;
        case 8:
            bound = ParseBound(value, {Comparison::From, Comparison::Above}, problem);
            if (bound) scheme.synergistRestored = *bound;
            synergistGiven = true;
            break;
        case 9:
            scheme.susceptibleWord = value;
            break;
        case 10:
            scheme.possibleResistanceWord = value;
            break;
        default:
            scheme.resistanceWord = value;
            break;
        }
        if (!problem.empty()) return fail("'" + key + "': " + problem);
    }
    for (int k = 0; k < 4; ++k) {
        if (!seen[k]) {
            read.error = where + " has no line '" + kKeys[k] + ": ...'.";
            return read;
        }
    }
    number = 0;
    if (HighestIn(scheme.noCorrection) >= LowestIn(scheme.voidTest)) {
        read.error = where +
                     ": a control's mortality cannot be both without correction and void; "
                     "the bound of 'void' must lie above that of 'no correction'.";
        return read;
    }
    if (scheme.possibleResistance &&
        LowestIn(*scheme.possibleResistance) >= LowestIn(scheme.susceptible)) {
        read.error =
            where + ": the bound of 'possible resistance' must lie below that of 'susceptible'.";
        return read;
    }
    if (!intensityGiven) scheme.intensity = scheme.susceptible;
    if (!synergistGiven) scheme.synergistRestored = scheme.susceptible;
    return read;
}

SchemeRead ReadScheme(const std::string& keyOrPath) {
    if (keyOrPath == kWhoSchemeKey) return WhoScheme();
    if (keyOrPath == kCdcSchemeKey) return CdcScheme();
    const SmallFileRead file = ReadSmallTextFile(keyOrPath);
    if (!file.Ok()) {
        SchemeRead read;
        read.error = std::string(file.openFailed ? "Cannot open" : "Cannot read") + " the scheme '" +
                     EscapedForMessage(keyOrPath) + "': " + file.problem + ".";
        return read;
    }
    return ParseScheme(file.text, keyOrPath);
}

const SchemeRead& WhoScheme() {
    static const SchemeRead read = ParseScheme(kWhoSchemeText, kWhoSchemeKey);
    return read;
}

const SchemeRead& CdcScheme() {
    static const SchemeRead read = ParseScheme(kCdcSchemeText, kCdcSchemeKey);
    return read;
}
