#pragma once

#include <string>
#include <vector>

#include "core/response_model.h"
#include "core/strain_set.h"
#include "core/strain_table.h"
#include "core/strain_tests.h"
#include "output/convention_text.h"

// The texts of a comparison of strains: the cells of the window's table, a
// readable report of the table and the tests, and CSV tables. Numbers of each
// dataset's own line, lethal doses and ratios are plain number text, exactly
// as the main window and probit-batch write them; likelihood ratios and F
// are rounded to 4 decimals and p-values to 4 significant digits, the digits
// their fits to convergence determine.

// The table as the window shows it: each dataset's name (the reference's
// followed by " (reference)") heading its row, and the cells of its columns:
// "Doses used", "b ± SE", "Chi-square (df)", "Heterogeneous", "g", then for
// each level (LD50 say) "LD50", "LD50 95% limits", "RR50", "RR50 95% limits"
// and "RR50 differs" ("yes", "no", or empty without a verdict); the
// reference's ratio cells are empty. Each cell gives its text twice: rounded
// for the window (numbers to 4 significant digits, ratios and their limits to
// 3) and with every digit, as the report and the CSV write it. Limits read
// "A to B", either "Unavailable" on its own beyond the range of numbers, or
// "Unavailable" when there are none. Where a ratio's limits exist but a g
// above 0.5 makes them unreliable, its limits and verdict carry
// kUnreliableMark and say why in their note; where they are missing or lie
// beyond the range of numbers, the note says why. A dataset whose line could
// not be fitted by the set's choice has "Not fitted: " and why in its
// "b ± SE" cell and the other cells empty. When a dataset is marked "with
// synergist" of another, each level's columns end with "SR50", "SR50 95%
// limits" and "SR50 differs" (from 1), filled for those datasets only, the
// direction in words in their note (SynergismWords), and their names end
// with " (with synergist)". The measure names the columns ("Concentrations
// used", "LC50").
inline constexpr const char* kStrainNameColumn = "Dataset";
inline constexpr const char* kUnreliableMark = "\u26a0";  // the warning sign

struct StrainTableCell {
    std::string text;  // rounded, and marked when the limits are unreliable
    std::string full;  // every digit, unmarked
    // Why a ratio's limits are missing, unreliable or beyond the range of
    // numbers; empty otherwise.
    std::string note = "";
    bool unreliable = false;
};

struct StrainTableTexts {
    std::vector<std::string> header;  // the columns after the dataset's name
    std::vector<std::string> names;   // one per dataset
    std::vector<std::vector<StrainTableCell>> rows;
    bool anyUnreliable = false;
    // The columns of the lines, then those of each level (5, or 8 with
    // synergism ratios).
    std::size_t lineColumns = 5;
    std::size_t levelColumns = 5;
};

StrainTableTexts StrainTableCells(const std::vector<StrainRow>& table, const std::vector<double>& levels,
                                  DoseMeasure measure = DoseMeasure::Dose);

// The tests as the window's "Tests" area shows them: the datasets left out
// (their lines not fitted) with why, the likelihood-ratio tests of equality
// and parallelism of all lines tested (with the F form and its reason when a
// dataset is heterogeneous, and that h is taken as 1 when the pooled
// chi-square is below its df), the pairwise tests of equality with
// Holm-adjusted p-values when there are three or more datasets tested, and
// the parallelism chi-square of each dataset with the reference. Labels are
// quoted as messages quote a value (Quoted), whole. Lines end with '\n'.
// With the conventions stated, a line after the heading says when the F form
// is taken under the set's rule of the heterogeneity factor.
std::string StrainTestsText(const StrainSet& set, const StrainTests& tests,
                            const TextConventions& conventions = {});

// The agreement of each dataset's replicate batches (those of a table), as a
// section of its own after the tests; empty when no dataset has replicates.
std::string StrainReplicatesText(const StrainSet& set);

// The lines that head the report: the number of datasets and the
// reference, the levels, and how each line and ratio is taken; with the
// conventions stated, the rule, the kind of limits and the measure.
std::string StrainReportHeading(const StrainSet& set, const TextConventions& conventions = {});

// The report "Save..." writes: the datasets and levels, each dataset's line,
// heterogeneity, lethal doses and ratios (and synergism ratios), then the
// tests. Lines end with '\n'.
std::string StrainReportText(const StrainSet& set, const std::vector<StrainRow>& table,
                             const StrainTests& tests, const TextConventions& conventions = {});

// The table as CSV (see output/csv_table.h), one record per dataset and level
// after a header record. Columns:
//   dataset, file, reference ("yes"/"no"), doses, a, b, se_b, chi_square, df,
//   heterogeneous ("yes"/"no"), h, g, level (percent), ld, ld_lower, ld_upper,
//   rr, rr_lower, rr_upper, rr_significant ("yes"/"no", empty without a verdict), rr_note
// The ratio fields are empty for the reference; a limit that does not exist is
// an empty field, and rr_note then says why; rr_note also says when the limits
// exist but are unreliable (g above 0.5). A text field that a spreadsheet
// would take for a formula begins with an apostrophe. With a model or fit
// other than the Run's own, the columns model, fit, natural_mortality and
// natural_mortality_se follow, and a dataset whose line could not be fitted
// has one record, with why in rr_note. With the conventions stated, the
// columns heterogeneity, limits and measure follow (ConventionColumns); when
// a dataset is marked "with synergist" of another, last without_synergist
// (its label), sr, sr_lower, sr_upper, sr_significant and sr_note (the
// direction in words and why the limits are missing or unreliable), filled
// for those datasets only. The columns before keep their names whatever the
// measure (ld for an LC too).
std::string StrainTableCsv(const std::vector<StrainRow>& table, const TextConventions& conventions = {});

// The tests as CSV, one record per test after a header record, the datasets
// left out first. Columns:
//   test ("equality", "parallelism", "pairwise equality", "parallelism with
//   the reference", or "left out" for a dataset whose line was not fitted,
//   its label in first and why in note), first, second (the datasets'
//   labels of a pairwise test),
//   statistic (LR, or the chi-square of the test with the reference), df,
//   f, f_df2 (the F form for heterogeneous data), p_value (the one the verdict
//   rests on), adjusted_p_value (Holm's, pairs only), verdict ("different",
//   "not different", "not parallel", "parallel"), note (why a test is missing),
//   and with the conventions stated heterogeneity, limits and measure
std::string StrainTestsCsv(const StrainSet& set, const StrainTests& tests,
                           const TextConventions& conventions = {});
