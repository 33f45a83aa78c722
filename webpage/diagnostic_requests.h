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
//   diagnostic-dose FILE LEVEL TIMES MODEL FIT RULE LIMITS MEASURE
//                              the discriminating dose TIMES x LD(LEVEL) of a
//                              susceptible strain's data file, or of the main
//                              part's last Run when FILE is empty; the boxes'
//                              indexes as in ConventionChoicesJson
//   diagnostic-dose-again LEVEL TIMES MODEL FIT RULE LIMITS MEASURE
//                              the dose worked again by these boxes from the
//                              reference of the last dose given (its file, its
//                              table's dataset, or the last Run as it was then)
//   diagnostic-is-table NAME   whether a reference file of the module's folder
//                              is a table (CSV or TSV) rather than a data file
//   diagnostic-dose-table INDEX LEVEL TIMES MODEL FIT RULE LIMITS MEASURE
//                              the same dose of the dataset at INDEX of those
//                              the column dialog read last (table-read), or why
//                              the table gives none
// Each answer holds the scheme, its rules, the results table, the figure's
// model (its points, thresholds and legend), a message and whether there is
// a report to save; those of the doses hold only the dose's text, or the
// problem that stands in its place ("diagnostic-dose-again" holds that as
// "dose", and in "reference" whether there was one to work it from);
// "diagnostic-is-table" holds "table".
class DiagnosticRequests {
public:
    // Answers a request whose name begins with "diagnostic"; `files` takes
    // the files of a save; `mainRun` is the dataset of the main part's last
    // Run while the page shows its results, else null.
    std::string Call(std::string_view request, const std::vector<std::string>& fields,
                     std::vector<OutputFile>& files, const Dataset* mainRun);
    // Answers "diagnostic-dose-table" from the datasets of the table at `path` read last.
    std::string DoseOfTable(const std::vector<std::string>& fields, const TableImport& read,
                            const std::string& path);

private:
    std::string State(const DiagnosticMessage& message = {}) const;
    std::string Dose(const std::vector<std::string>& fields, const Dataset* mainRun);
    std::string DoseAgain(const std::vector<std::string>& fields) const;
    static std::string DoseJson(const DiscriminatingDoseTexts& dose);

    DiagnosticTestsLogic logic_;
};
