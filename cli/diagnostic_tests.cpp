#include "cli/diagnostic_tests.h"

#include "core/message_text.h"
#include "input/diagnostic_file_reader.h"
#include "input/diagnostic_scheme_reader.h"
#include "output/diagnostic_report.h"

int DiagnosticTests(const BatchOptions& options, BatchOutput& output) {
    const SchemeRead scheme = ReadScheme(options.scheme.empty() ? kWhoSchemeKey : options.scheme);
    if (!scheme.Ok()) {
        output.Message("probit-batch: " + scheme.error + "\n");
        return 1;
    }
    const DiagnosticFileRead read = ReadDiagnosticFile(options.diagnostic, options.sheet);
    if (!read.Ok()) {
        output.Message("probit-batch: " + read.error + "\n");
        return 1;
    }
    for (const RefusedTest& refused : read.refused) {
        std::string message =
            "probit-batch: " + EscapedForMessage(options.diagnostic) + ": the test " +
            Quoted(refused.population + ", " + refused.insecticide + " " + refused.doseText,
                   kWholeText) +
            " was not read:";
        for (const std::string& problem : refused.problems) message += " " + EscapedForMessage(problem);
        output.Message(message + "\n");
    }
    const DiagnosticAnalysis analysis = AnalyseDiagnosticTests(read.tests, scheme.scheme);
    output.Write(options.summary ? DiagnosticTableCsv(analysis, read.refused)
                                 : DiagnosticTableText(analysis, read.refused));
    return read.refused.empty() ? 0 : 1;
}
