#pragma once

#include <string>
#include <vector>

#include "core/diagnostic_test.h"
#include "core/discriminating_dose.h"
#include "input/diagnostic_file_reader.h"
#include "output/convention_text.h"

// The words of single-dose tests: the scheme's rules, each test's rule and
// readings, the results table as the window, the web page and probit-batch
// show it, the readable report and the CSV table "Save..." writes.
// Mortalities are shown in percent to one decimal, as they are judged.

// A mortality in tenths of a percent as shown: "98.0".
std::string TenthsText(int tenths);
// A fraction in percent to one decimal, halves to even: "93.4"; "" when unavailable.
std::string PercentText(double fraction);
// A bound of a scheme: "below 5 %", "up to 3 %", "from 97.5 %".
std::string ThresholdText(const Threshold& threshold);

// The scheme's rules in sentences, one to a line (each ending with '\n').
std::string SchemeRulesText(const DiagnosticScheme& scheme);

std::string ControlRuleText(ControlRule rule);
std::string CategoryText(Category category, const DiagnosticScheme& scheme);
std::string IntensityText(Intensity intensity);
std::string SynergistReadingText(SynergistReading reading);

// The results table: one row per test (or per refused test, its cells empty
// but its name and its notes), in these columns.
inline constexpr const char* kDiagnosticResultColumns[] = {
    "Population", "Insecticide", "Dose",       "Exposed",
    "Dead",       "Control %",   "Corrected?", "Mortality % (95% interval)",
    "Category",   "Intensity",   "Synergist",  "Notes"};
inline constexpr int kDiagnosticResultColumnCount = 12;

struct DiagnosticResultRow {
    std::vector<std::string> cells;  // kDiagnosticResultColumnCount of them
    Category category = Category::Void;
    bool refused = false;
};

// The row of test `index` of the analysis.
DiagnosticResultRow DiagnosticResultRowOf(const DiagnosticAnalysis& analysis, std::size_t index);
// The row of a test left out, with why.
DiagnosticResultRow RefusedResultRow(const RefusedTest& refused);

// The table as text for a terminal: the scheme's name, then the columns
// padded to their widest cell (the notes last, unpadded). Lines end with '\n'.
std::string DiagnosticTableText(const DiagnosticAnalysis& analysis,
                                const std::vector<RefusedTest>& refused);

// The readable report: the scheme and its rules, how each interval is
// taken, then each test in full (its batches, their agreement, the control
// and its rule, the corrected mortality, the category, the readings) and
// the tests left out. Lines end with "\r\n", as every text file the program
// writes.
std::string DiagnosticReportText(const DiagnosticAnalysis& analysis,
                                 const std::vector<RefusedTest>& refused);

// The CSV table, one record per test after a header, percentages with every
// digit, an unavailable value an empty field, text made safe for a
// spreadsheet (output/csv_table.h). Columns:
//   status ("ok" or "refused"), population, insecticide, dose, dose_value,
//   dose_unit, date, site, scheme, batches, exposed, dead, mortality,
//   mortality_lower, mortality_upper, batches_chi_square, batches_df,
//   batches_p_value, batches_agree, control_batches, control_exposed,
//   control_dead, control_mortality, control_lower, control_upper,
//   control_rule ("no correction", "abbott", "void"), corrected_mortality,
//   corrected_lower, corrected_upper, judged_mortality (to one decimal),
//   category, too_few_insects, intensity_multiple (1, 5, 10 or empty),
//   intensity, synergist, synergist_exposed, synergist_dead,
//   synergist_control_exposed, synergist_control_dead, synergist_control_rule,
//   synergist_mortality, synergist_lower, synergist_upper,
//   synergist_p_value (Fisher's exact test), synergist_reading, note
std::string DiagnosticTableCsv(const DiagnosticAnalysis& analysis,
                               const std::vector<RefusedTest>& refused);

// The discriminating dose as a line: "Discriminating dose = 2 x LD99 =
// 12.3 (95% fiducial limits 10.1 to 16.2)", every digit; the limits of the
// fit's kind ("95% delta-method limits"), "Unavailable" when fiducial limits
// do not exist (g of 1 or more). The measure names it: "Discriminating
// concentration = 2 x LC99", "Discriminating time = 2 x LT99". Ends with '\n'.
std::string DiscriminatingDoseText(const DiscriminatingDose& dose,
                                   DoseMeasure measure = DoseMeasure::Dose);

// The dose as CSV: a header, and one record of the reference file with its
// fit's choice. Columns: file, description, model, fit, natural_mortality
// ("fixed", "estimated"), level, times, ld, ld_lower, ld_upper, dose,
// dose_lower, dose_upper, status ("ok", or why there is none); with the
// conventions stated, heterogeneity, limits and measure.
std::string DiscriminatingDoseCsvHeader(const TextConventions& conventions = {});
std::string DiscriminatingDoseCsvRecord(const Dataset& reference, const ModelFit& fit, double percent,
                                        double times, const std::string& status,
                                        const TextConventions& conventions = {});
