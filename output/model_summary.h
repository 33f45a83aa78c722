#pragma once

#include <string>
#include <vector>

#include "core/model_fit.h"
#include "output/analysed_file.h"
#include "output/convention_text.h"

// The texts of a dataset's line by a chosen model and fit, as probit-batch
// prints them when a model, fit or natural mortality is chosen: a readable
// summary, CSV records with the columns model, fit, natural_mortality and
// natural_mortality_se after those of the plain tables, and a comparison of
// the three models for one dataset. Numbers are plain number text (15 significant digits);
// in CSV a value that does not exist is an empty field and a text field a
// spreadsheet would take for a formula begins with an apostrophe (see
// output/csv_table.h).

// The LD levels a summary gives unless others are chosen.
inline const std::vector<double> kSummaryLevels = {50, 90};

// "logit, maximum likelihood, natural mortality estimated";
// "probit, classic fit, natural mortality held fixed".
std::string FitChoiceText(const FitChoice& choice);

// The line with its scale stated: "Logit line: y = A + B x   (x = log10 dose;
// y = ln(p / (1 - p)), p = mortality corrected for natural mortality)", the
// measure's noun for "dose".
std::string LineText(ResponseModel model, double a, double b, DoseMeasure measure = DoseMeasure::Dose);

// The fit as probit-batch prints it for one file, lines beginning with two
// blanks and ending with '\n':
//   Fit: logit, maximum likelihood, natural mortality estimated
//   Logit line: y = ... (the scale)
//   a = ... (standard error ...), b = ... (standard error ...)
//   Natural mortality = C (standard error S), estimated from the control and N doses
//     (or: Natural mortality = C, the control's, held fixed)
//   Log-likelihood = L over N rows
//   Chi-square = X with DF df: not heterogeneous (or: heterogeneous, heterogeneity factor H;
//     under the other rules HeterogeneityWords)
//   g = G  (and "(g >= 1: fiducial limits unavailable)" as the Run summary)
//   LD50 = D  (95% fiducial limits L to U), one line per level, the limits
//     of the choice's kind ("95% delta-method limits")
// A fit that was refused gives the Fit line and "Not fitted: " with why.
// The conventions, when stated, follow the Fit line (ConventionsLines); the
// measure names the levels (LC50) and the dose ("log10 concentration").
std::string FormatModelFitSummary(const ModelFit& fit,
                                  const std::vector<double>& levels = kSummaryLevels,
                                  const TextConventions& conventions = {});

// The --summary table with a chosen fit: the columns of the plain --summary table
//   file, description, doses, a, b, se_b, chi_square, df, h, g,
//   then for each level (50 gives ld50) ld50, ld50_lower, ld50_upper, ..., status
// followed by model ("probit", "logit", "cloglog"), fit ("classic", "ml"),
// natural_mortality and natural_mortality_se (empty when held fixed). With the
// Run's own fit and the levels 50 and 90, the plain table's record with four
// fields more. A refused file, or a fit that was refused, keeps its row: empty
// results and why in status. Columns `more` (and a record's fields `more`)
// follow last: the conventions' (ConventionColumns) when they are stated.
std::string ModelSummaryTableHeader(const std::vector<double>& levels = kSummaryLevels,
                                    const std::vector<std::string>& more = {});
std::string ModelSummaryTableRecord(const AnalysedFile& file, const ModelFit& fit,
                                    const std::vector<double>& levels = kSummaryLevels,
                                    const std::vector<std::string>& more = {});

// The --compare --summary table with a chosen fit: the plain table's columns
// (RR10, RR50 and RR90 at LineValueAtLevel, the parallelism of the two lines)
// followed by model, fit, natural_mortality and natural_mortality_se of the
// file's line. The fits are of the same choice. Columns and fields `more`
// follow last (the conventions', the synergism ratios').
std::string ModelComparisonTableHeader(const std::vector<std::string>& more = {});
std::string ModelComparisonTableRecord(const AnalysedFile& reference, const ModelFit& referenceFit,
                                       const AnalysedFile& file, const ModelFit& fit,
                                       const std::vector<std::string>& more = {});
// The same with the ratios at the given mortality levels (percent) in place
// of rr10, rr50 and rr90, each at the exact value of its level on the
// model's scale: "rr25", "rr25_lower", "rr25_upper", "rr25_significant" and
// so on, as the plain table with levels names them.
std::string ModelComparisonTableHeader(const std::vector<double>& levels,
                                       const std::vector<std::string>& more = {});
std::string ModelComparisonTableRecord(const AnalysedFile& reference, const ModelFit& referenceFit,
                                       const AnalysedFile& file, const ModelFit& fit,
                                       const std::vector<double>& levels,
                                       const std::vector<std::string>& more = {});

// The readable comparison of two fits of one choice at chosen levels: the
// parallelism line, then RRx for each level at the exact value of x % on the
// model's scale (for the Run's fit, FormatStrainComparisonAt of the two Runs).
// Lines begin with two blanks and end with '\n'.
std::string FormatFitComparisonAt(const ModelFit& reference, const ModelFit& other,
                                  const std::vector<double>& levels, const std::string& referenceName,
                                  const std::string& fileName);

// The three models of one dataset, fitted by maximum likelihood over the same
// rows (FitEveryModel), one line each with its log-likelihood and
// chi-square, the best (the largest log-likelihood; the models have as many
// parameters each) named, with a warning when the next is within 1 of it.
std::string FormatModelsComparison(const std::vector<ModelFit>& fits);

// The same as CSV, one record per model:
//   file, description, model, natural_mortality ("fixed" or "estimated"),
//   rows, log_likelihood, chi_square, df, p_value, best ("yes"/"no"), status
std::string ModelsComparisonTableHeader();
std::string ModelsComparisonTableRecords(const AnalysedFile& file, const std::vector<ModelFit>& fits);
