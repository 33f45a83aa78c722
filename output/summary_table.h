#pragma once

#include <string>
#include <vector>

#include "core/strain_comparison.h"
#include "output/analysed_file.h"

// The CSV tables of probit-batch --summary: one record per data file, a header
// record first. Numbers have 15 significant digits; a value that does not
// exist (a fiducial limit with g of 1 or more, anything of a refused file) is
// an empty field. The status field is "ok" or says why a file was not
// analysed, so a refused file keeps its row. A text field that begins with
// '=', '+', '-' or '@' gets a leading apostrophe (CsvText), so a spreadsheet
// never runs a description or a file name as a formula.

// file, description, doses, a, b, se_b, chi_square, df, h, g, ld50 with
// ld50_lower and ld50_upper, ld90 with ld90_lower and ld90_upper, status.
std::string SummaryTableHeader();
std::string SummaryTableRecord(const AnalysedFile& file);

// The same with the lethal doses at the given mortality levels (percent), in
// their order, as LethalDoseAt gives them: "ld25", "ld25_lower", "ld25_upper"
// and so on ("ld99.9" for 99.9). With the levels 50 and 90 the table is the
// one above.
std::string SummaryTableHeader(const std::vector<double>& levels);
std::string SummaryTableRecord(const AnalysedFile& file, const std::vector<double>& levels);

// reference, file, description, for each of rr10, rr50 and rr90 the ratio, its
// lower and upper 95 % limits and whether it is significantly different from 1
// ("yes"/"no"), then parallel_chi_square, parallelism ("parallel" or "not
// parallel") and status ("ok", why the ratios have no limits or why their
// limits are unreliable, or why the file was not analysed). Columns and
// fields `more` follow last (the synergism ratios' of a file tested with a
// synergist).
std::string ComparisonTableHeader(const std::vector<std::string>& more = {});
std::string ComparisonTableRecord(const AnalysedFile& reference, const AnalysedFile& file,
                                  const std::vector<std::string>& more = {});

// The same with the ratios at the given mortality levels (percent) in place
// of rr10, rr50 and rr90: "rr25", "rr25_lower", "rr25_upper",
// "rr25_significant" and so on, each taken at the exact probit of its level
// as the comparison of strains takes it.
std::string ComparisonTableHeader(const std::vector<double>& levels,
                                  const std::vector<std::string>& more = {});
std::string ComparisonTableRecord(const AnalysedFile& reference, const AnalysedFile& file,
                                  const std::vector<double>& levels,
                                  const std::vector<std::string>& more = {});
