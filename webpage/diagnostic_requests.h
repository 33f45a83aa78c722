#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/output_files.h"
#include "presentation/diagnostic_tests.h"

// The web page's part "Diagnostic tests": the same DiagnosticTestsLogic as
// the window's, its answers as JSON. Requests (fields separated as every
// request's):
//   diagnostic                 the tests as they stand
//   diagnostic-add NAME        a table of batches (CSV or TSV) from the module's folder
//   diagnostic-grid NAME FORMAT SHEET SHEETS MERGES ROW...
//                              a workbook's sheet of batches as the page read it
//                              (TableGridOfFields)
//   diagnostic-scheme INDEX    0: the WHO tube test's, 1: the CDC bottle bioassay's
//   diagnostic-scheme-file NAME  a scheme file from the module's folder
//   diagnostic-clear           every test removed
//   diagnostic-save NAME       the report and the CSV table, as the session's files
// Each answer holds the scheme, its rules, the results table, the figure's
// model (its points, thresholds and legend), a message and whether there is
// a report to save.
class DiagnosticRequests {
public:
    // Answers a request whose name begins with "diagnostic"; `files` takes
    // the files of a save.
    std::string Call(std::string_view request, const std::vector<std::string>& fields,
                     std::vector<OutputFile>& files);

private:
    std::string State(const DiagnosticMessage& message = {}) const;

    DiagnosticTestsLogic logic_;
};
