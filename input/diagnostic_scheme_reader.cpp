#include "input/diagnostic_scheme_reader.h"

#include <algorithm>
#include <array>
#include <iterator>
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

// The keys of a scheme's lines, the first kRequiredKeys of them required.
enum SchemeKey {
    NameKey,
    NoCorrectionKey,
    VoidKey,
    SusceptibleKey,
    PossibleResistanceKey,
    FewestExposedKey,
    FewestInControlKey,
    IntensityKey,
    SynergistRestoredKey,
    SusceptibleWordKey,
    PossibleResistanceWordKey,
    ResistanceWordKey,
    kKeyCount
};
constexpr const char* kKeys[kKeyCount] = {"name",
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
constexpr int kRequiredKeys = 4;
using SeenKeys = std::array<bool, kKeyCount>;

// A threshold's value into its place in the scheme: the control's bounds
// are lower (no correction) and upper (void) ones, every other an upper one.
std::string TakeThreshold(SchemeKey key, const std::string& value, DiagnosticScheme& scheme) {
    const bool lower = key == NoCorrectionKey;
    const bool voidBound = key == VoidKey;
    std::string problem;
    const std::optional<Threshold> bound =
        ParseBound(value,
                   lower       ? std::vector<Comparison>{Comparison::Below, Comparison::UpTo}
                   : voidBound ? std::vector<Comparison>{Comparison::Above, Comparison::From}
                               : std::vector<Comparison>{Comparison::From, Comparison::Above},
                   problem);
    if (!bound) return "'" + std::string(kKeys[key]) + "': " + problem;
    switch (key) {
    case NoCorrectionKey:
        scheme.noCorrection = *bound;
        break;
    case VoidKey:
        scheme.voidTest = *bound;
        break;
    case SusceptibleKey:
        scheme.susceptible = *bound;
        break;
    case PossibleResistanceKey:
        scheme.possibleResistance = *bound;
        break;
    case IntensityKey:
        scheme.intensity = *bound;
        break;
    default:
        scheme.synergistRestored = *bound;
        break;
    }
    return {};
}

// A count of insects: a whole number from 0 to a thousand million.
std::string TakeCount(SchemeKey key, const std::string& value, DiagnosticScheme& scheme) {
    const StrictNumber count = ParseStrictNumber(value);
    if (!count.value || *count.value < 0 || *count.value > 1e9 ||
        *count.value != static_cast<double>(static_cast<long long>(*count.value))) {
        return Quoted(value) + " is not a whole number of insects";
    }
    (key == FewestExposedKey ? scheme.fewestExposed : scheme.fewestControl) =
        static_cast<std::int64_t>(*count.value);
    return {};
}

// A word the scheme shows: its name or a category's.
void TakeWord(SchemeKey key, const std::string& value, DiagnosticScheme& scheme) {
    switch (key) {
    case NameKey:
        scheme.name = value;
        break;
    case SusceptibleWordKey:
        scheme.susceptibleWord = value;
        break;
    case PossibleResistanceWordKey:
        scheme.possibleResistanceWord = value;
        break;
    default:
        scheme.resistanceWord = value;
        break;
    }
}

// One line of the scheme (a blank line or a comment says nothing) into the
// scheme; what is wrong with it, or an empty text.
std::string ReadSchemeLine(const std::string& line, SeenKeys& seen, DiagnosticScheme& scheme) {
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == '#') return {};
    const std::size_t colon = trimmed.find(':');
    if (colon == std::string::npos) return "not a line 'key: value'";
    const std::string name = TrimBlanks(trimmed.substr(0, colon));
    const std::string value = TrimBlanks(trimmed.substr(colon + 1));
    const auto known = std::find(std::begin(kKeys), std::end(kKeys), name);
    if (known == std::end(kKeys)) return "unknown key " + Quoted(name);
    const auto key = static_cast<SchemeKey>(known - std::begin(kKeys));
    if (seen[key]) return "'" + name + "' is given twice";
    seen[key] = true;
    if (value.empty()) return "'" + name + "' has no value";
    // The words are shown in the windows and the reports, a line each.
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "'" + name + "' holds a control character";
    }
    switch (key) {
    case FewestExposedKey:
    case FewestInControlKey:
        return TakeCount(key, value, scheme);
    case NameKey:
    case SusceptibleWordKey:
    case PossibleResistanceWordKey:
    case ResistanceWordKey:
        TakeWord(key, value, scheme);
        return {};
    default:
        return TakeThreshold(key, value, scheme);
    }
}

// The checks of the scheme as a whole: its required lines, and bounds that
// leave each mortality one rule. What is wrong, after the scheme's name; or
// an empty text.
std::string SchemeProblem(const SeenKeys& seen, const DiagnosticScheme& scheme) {
    for (int k = 0; k < kRequiredKeys; ++k) {
        if (!seen[static_cast<std::size_t>(k)])
            return " has no line '" + std::string(kKeys[k]) + ": ...'.";
    }
    if (HighestIn(scheme.noCorrection) >= LowestIn(scheme.voidTest)) {
        return ": a control's mortality cannot be both without correction and void; "
               "the bound of 'void' must lie above that of 'no correction'.";
    }
    if (scheme.possibleResistance &&
        LowestIn(*scheme.possibleResistance) >= LowestIn(scheme.susceptible)) {
        return ": the bound of 'possible resistance' must lie below that of 'susceptible'.";
    }
    return {};
}

}  // namespace

SchemeRead ParseScheme(std::string_view text, const std::string& fileName) {
    SchemeRead read;
    read.text = std::string(text);
    DiagnosticScheme& scheme = read.scheme;
    const std::string where = "Scheme '" + EscapedForMessage(fileName) + "'";
    scheme.possibleResistance.reset();
    SeenKeys seen{};
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    for (LineRead got; (got = ReadTextLine(in, line, number == 0)) != LineRead::End;) {
        ++number;
        const std::string problem = got == LineRead::TooLong
                                        ? "longer than " + std::to_string(kMaxLineLength) + " bytes"
                                        : ReadSchemeLine(line, seen, scheme);
        if (!problem.empty()) {
            read.error = where + ", line " + std::to_string(number) + ": " + problem + ".";
            return read;
        }
    }
    if (const std::string problem = SchemeProblem(seen, scheme); !problem.empty()) {
        read.error = where + problem;
        return read;
    }
    // Unset, the readings at 5x and 10x and with a synergist take the susceptible bound.
    if (!seen[IntensityKey]) scheme.intensity = scheme.susceptible;
    if (!seen[SynergistRestoredKey]) scheme.synergistRestored = scheme.susceptible;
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
