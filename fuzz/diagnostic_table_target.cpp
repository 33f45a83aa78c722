#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/diagnostic_test.h"
#include "input/diagnostic_file_reader.h"
#include "input/diagnostic_grid.h"
#include "input/diagnostic_scheme_reader.h"
#include "output/diagnostic_report.h"

namespace {

// A message shows a value from the file escaped: no control character.
bool Printable(std::string_view text) {
    for (const unsigned char c : text) {
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    }
    return true;
}

bool BatchesHold(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        if (batch.exposed < 1 || batch.exposed > kMostInsectsInBatch || batch.dead < 0 ||
            batch.dead > batch.exposed) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Any bytes as a table of single-dose tests (CSV, TSV, XLSX or ODS by their
// content): refused whole with a message free of control characters, or read
// into tests each with treated and control batches of 1 to 1,000,000
// insects, no more dead than exposed, a dose above 0 and both kinds of a
// synergist's batches or neither, every refused test with its rows and words
// free of control characters. Each test read is the one the window's grid
// reads back from its row, and the report, the text table and the CSV table
// of them all can be made.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DiagnosticFileRead read =
        ParseDiagnosticTable(std::string_view(reinterpret_cast<const char*>(data), size), "tests");
    if (!Printable(read.error)) std::abort();
    if (!read.Ok()) {
        if (!read.tests.empty() || !read.refused.empty()) std::abort();
        return 0;
    }
    for (const RefusedTest& refused : read.refused) {
        if (refused.rows.empty() || refused.problems.empty()) std::abort();
        for (const std::string& problem : refused.problems) {
            if (!Printable(problem)) std::abort();
        }
    }
    for (const DiagnosticTest& test : read.tests) {
        if (test.treated.empty() || test.control.empty() || !BatchesHold(test.treated) ||
            !BatchesHold(test.control) || !BatchesHold(test.synergistTreated) ||
            !BatchesHold(test.synergistControl) || !(test.dose > 0) ||
            test.synergistTreated.empty() != test.synergistControl.empty() ||
            test.synergist.empty() != test.synergistTreated.empty()) {
            std::abort();
        }
        const DiagnosticGridRead again = ReadDiagnosticGridRow(DiagnosticGridRowOf(test), 1);
        if (!again.test || !(*again.test == test)) std::abort();
    }
    const DiagnosticAnalysis analysis = AnalyseDiagnosticTests(read.tests, WhoScheme().scheme);
    DiagnosticTableText(analysis, read.refused);
    DiagnosticReportText(analysis, read.refused);
    DiagnosticTableCsv(analysis, read.refused);
    return 0;
}
