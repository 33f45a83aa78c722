#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/diagnostic_test.h"
#include "input/diagnostic_scheme_reader.h"
#include "output/diagnostic_report.h"

namespace {

// A message or a word a window shows: no control character.
bool Printable(std::string_view text) {
    for (const unsigned char c : text) {
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    }
    return true;
}

bool InPercent(const Threshold& bound) {
    return bound.tenths >= 0 && bound.tenths <= 1000;
}

// A test of `dead` of 100 treated and `controlDead` of 100 in the control.
DiagnosticTest TestOf(std::int64_t dead, std::int64_t controlDead) {
    DiagnosticTest test;
    test.population = "P";
    test.insecticide = "I";
    test.doseText = "1 %";
    test.dose = 1;
    test.doseUnit = "%";
    test.treated = {{100, dead}};
    test.control = {{100, controlDead}};
    return test;
}

}  // namespace

// Any bytes as a scheme file: refused with a message free of control
// characters, or read into a scheme whose bounds are percentages, whose
// words are free of control characters, and by which tests across the range
// of mortalities are judged and reported.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SchemeRead read =
        ParseScheme(std::string_view(reinterpret_cast<const char*>(data), size), "scheme");
    if (!Printable(read.error)) std::abort();
    if (!read.Ok()) return 0;
    const DiagnosticScheme& scheme = read.scheme;
    if (!InPercent(scheme.noCorrection) || !InPercent(scheme.voidTest) ||
        !InPercent(scheme.susceptible) || !InPercent(scheme.intensity) ||
        !InPercent(scheme.synergistRestored) ||
        (scheme.possibleResistance && !InPercent(*scheme.possibleResistance))) {
        std::abort();
    }
    for (const std::string& word :
         {scheme.name, scheme.susceptibleWord, scheme.possibleResistanceWord, scheme.resistanceWord}) {
        if (word.empty() || !Printable(word) || word.find('\n') != std::string::npos) std::abort();
    }
    std::vector<DiagnosticTest> tests;
    for (const std::int64_t dead : {0, 50, 89, 90, 97, 98, 100}) {
        for (const std::int64_t controlDead : {0, 4, 5, 20, 21, 100})
            tests.push_back(TestOf(dead, controlDead));
    }
    const DiagnosticAnalysis analysis = AnalyseDiagnosticTests(tests, scheme);
    DiagnosticReportText(analysis, {});
    DiagnosticTableCsv(analysis, {});
    return 0;
}
