#include "output/result_workbook.h"

#include <algorithm>
#include <cmath>

#include "core/distribution_tails.h"
#include "core/number_text.h"
#include "core/response_model.h"
#include "output/comparison_summary.h"
#include "output/convention_text.h"
#include "output/csv_table.h"
#include "output/model_summary.h"
#include "output/status_text.h"

namespace {

SheetCell Text(std::string_view text) {
    if (text.empty()) return {};
    return {SheetCellKind::Text, CsvText(text), 0, ""};
}

// A number with its format; a value that is not a finite number is an empty cell.
SheetCell Number(double value, const std::string& format) {
    if (!std::isfinite(value)) return {};
    return {SheetCellKind::Number, "", value, format};
}

std::string DecimalsFormat(int decimals) {
    return decimals <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

SheetCell Whole(double value) {
    return Number(value, "0");
}

SheetCell Fixed(double value, int decimals) {
    return Number(value, DecimalsFormat(decimals));
}

// A value shown with three significant digits, as its printed form.
SheetCell ThreeDigits(double value) {
    return Number(value, DecimalsFormat(DecimalsForThreeDigits(value)));
}

// A value shown to the decimals another (its lethal dose or ratio) is printed with.
SheetCell LikeValue(double value, double shownLike) {
    return Number(value, DecimalsFormat(DecimalsForThreeDigits(shownLike)));
}

// The decimals that show `digits` significant digits of a value, none below the units.
int SignificantDecimals(double value, int digits) {
    if (!std::isfinite(value) || value == 0) return digits - 1;
    return std::clamp(digits - 1 - FifteenSignificantDigits(value).exponent, 0, 12);
}

std::string LevelName(const char* prefix, double percent) {
    return prefix + PlainNumberText(percent);
}

int SetIndexOf(const std::vector<ResultDataset>& datasets, const std::string& population,
               const std::string& insecticide) {
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        if (datasets[i].population == population && datasets[i].insecticide == insecticide) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A row of the sheet whose first cells are `first`, its last one the note.
void AddNoteRow(ResultSheet& sheet, std::vector<SheetCell> first, const std::string& note) {
    first.resize(sheet.header.size() - 1);
    first.push_back(Text(note));
    sheet.rows.push_back(std::move(first));
}

ResultSheet LinesSheet(const ComparisonResults& results) {
    ResultSheet sheet{"Lines",
                      {"Dataset", "Population", "Insecticide", "Reference", "Model", "Fit", "n", "Doses",
                       "Slope", "SE", "Slope ± SE", "Intercept", "Chi-square", "df", "p", "h", "g",
                       "Natural mortality", "Note"},
                      {},
                      {28, 16, 16, 9, 8, 9, 7, 6, 9, 9, 16, 10, 10, 5, 8, 8, 8, 10, 40}};
    for (std::size_t i = 0; i < results.datasets.size(); ++i) {
        const ResultDataset& data = results.datasets[i];
        const ModelFit& fit = data.fit;
        double tested = 0;
        for (const DoseRow& row : data.dataset.treated) tested += row.sampleSize;
        std::vector<SheetCell> row = {
            Text(data.label),
            Text(data.population),
            Text(data.insecticide),
            Text(static_cast<int>(i) == results.reference ? "yes" : ""),
            Text(ResponseModelKey(results.choice.model)),
            Text(FitMethodKey(results.choice.method)),
            Whole(tested),
        };
        if (!fit.Fitted()) {
            AddNoteRow(sheet, std::move(row), "Not fitted: " + FitStatusText(fit.status));
            continue;
        }
        const double pValue = fit.line.degreesOfFreedom > 0
                                  ? ChiSquareUpperTail(fit.chiSquare, fit.line.degreesOfFreedom)
                                  : NAN;
        const int slopeDecimals = SignificantDecimals(fit.SlopeB(), 3);
        row.push_back(Whole(fit.dosesUsed));
        row.push_back(Fixed(fit.SlopeB(), slopeDecimals));
        row.push_back(Fixed(fit.slopeStdError, slopeDecimals));
        row.push_back(Text(FixedDecimalsText(fit.SlopeB(), slopeDecimals) + " ± " +
                           FixedDecimalsText(fit.slopeStdError, slopeDecimals)));
        row.push_back(Fixed(fit.InterceptA(), SignificantDecimals(fit.InterceptA(), 4)));
        row.push_back(Fixed(fit.chiSquare, 2));
        row.push_back(Whole(fit.line.degreesOfFreedom));
        row.push_back(Fixed(pValue, 4));
        row.push_back(Fixed(fit.line.heterogeneityFactor, 3));
        row.push_back(Fixed(fit.line.gValue, 3));
        row.push_back(Fixed(fit.naturalMortality, 4));
        row.push_back(Text(fit.line.Heterogeneous() ? "heterogeneous: limits widened by h and t" : ""));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

ResultSheet LethalDosesSheet(const ComparisonResults& results) {
    ResultSheet sheet{"Lethal doses",
                      {"Dataset", "Population", "Insecticide", "Level (%)", "LD", "Lower 95% limit",
                       "Upper 95% limit", "LD (95% limits)"},
                      {},
                      {28, 16, 16, 9, 10, 15, 15, 24}};
    for (const ResultDataset& data : results.datasets) {
        if (!data.fit.Fitted()) continue;
        for (double percent : results.levels) {
            const LethalDoseAtLevel dose = FitLethalDoseAt(data.fit, percent);
            const bool limits = dose.LimitsAvailable();
            sheet.rows.push_back({Text(data.label), Text(data.population), Text(data.insecticide),
                                  Number(percent, "General"), ThreeDigits(dose.dose),
                                  limits ? LikeValue(dose.lower, dose.dose) : SheetCell{},
                                  limits ? LikeValue(dose.upper, dose.dose) : SheetCell{},
                                  Text(PrintedWithLimits(dose.dose, limits ? dose.lower : NAN,
                                                         limits ? dose.upper : NAN))});
        }
    }
    return sheet;
}

// The rows of RRx (LD(of) / LD(against)) or SRx (LD(without) / LD(with):
// `of` without the synergist, `against` with it) at each level.
void AddRatioRows(ResultSheet& sheet, const char* kind, const ResultDataset& of,
                  const ResultDataset& against, const ComparisonResults& results) {
    const bool synergism = std::string_view(kind) == "SR";
    for (double percent : results.levels) {
        const double value = ExactLineValue(results.choice.model, percent);
        const LethalDoseRatio ratio = synergism
                                          ? SynergismRatio(of.fit.line, against.fit.line, value)
                                          : CompareLethalDoses(against.fit.line, of.fit.line, value);
        const bool limits = ratio.HasVerdict();
        sheet.rows.push_back({Text(kind), Text(LevelName(kind, percent)), Text(of.label),
                              Text(against.label), Number(percent, "General"), ThreeDigits(ratio.ratio),
                              limits ? LikeValue(ratio.lower, ratio.ratio) : SheetCell{},
                              limits ? LikeValue(ratio.upper, ratio.ratio) : SheetCell{},
                              Text(limits ? (ratio.SignificantlyDifferent() ? "yes" : "no") : ""),
                              Text(PrintedWithLimits(ratio.ratio, limits ? ratio.lower : NAN,
                                                     limits ? ratio.upper : NAN)),
                              Text(RatioNote(ratio, against.label, of.label))});
    }
}

// RRx of each dataset against the reference (a table's dataset against the
// reference population's of the same insecticide), SRx of each dataset
// tested with a synergist against the one tested without it:
// LD(without) / LD(with the synergist).
ResultSheet RatiosSheet(const ComparisonResults& results) {
    ResultSheet sheet{
        "Ratios",
        {"Ratio", "Name", "Dataset", "Against", "Level (%)", "Ratio value", "Lower 95% limit",
         "Upper 95% limit", "Significant", "Ratio (95% limits)", "Note"},
        {},
        {6, 9, 28, 28, 9, 11, 15, 15, 11, 24, 50}};
    const std::vector<ResultDataset>& datasets = results.datasets;
    const int reference = results.reference;
    if (reference >= 0 && reference < static_cast<int>(datasets.size()) &&
        datasets[reference].fit.Fitted()) {
        const ResultDataset& chosen = datasets[reference];
        for (std::size_t i = 0; i < datasets.size(); ++i) {
            if (static_cast<int>(i) == reference || !datasets[i].fit.Fitted()) continue;
            int against = reference;
            if (!datasets[i].insecticide.empty() && !chosen.insecticide.empty() &&
                datasets[i].insecticide != chosen.insecticide) {
                against = SetIndexOf(datasets, chosen.population, datasets[i].insecticide);
            }
            if (against < 0 || against == static_cast<int>(i) || !datasets[against].fit.Fitted())
                continue;
            AddRatioRows(sheet, "RR", datasets[i], datasets[against], results);
        }
    }
    for (const ResultDataset& synergised : datasets) {
        const int without = synergised.withoutSynergist;
        if (without < 0 || without >= static_cast<int>(datasets.size()) || !synergised.fit.Fitted() ||
            !datasets[without].fit.Fitted())
            continue;
        AddRatioRows(sheet, "SR", datasets[without], synergised, results);
    }
    return sheet;
}

std::vector<SheetCell> TestCells(const LikelihoodRatioTest& test) {
    if (!test.Available()) return {{}, {}, {}, {}, {}};
    return {Fixed(test.statistic, 4), Whole(test.df),
            test.scaledByHeterogeneity ? Fixed(test.fStatistic, 4) : SheetCell{},
            test.scaledByHeterogeneity ? Whole(test.denominatorDf) : SheetCell{},
            Fixed(test.PValue(), 4)};
}

std::string DatasetLabel(const std::vector<ResultDataset>& datasets, int index) {
    return index >= 0 && index < static_cast<int>(datasets.size()) ? datasets[index].label
                                                                   : std::string();
}

// The row of a test of all the lines together: equality or parallelism.
void AddOverallTestRow(ResultSheet& sheet, const char* name, const LikelihoodRatioTest& test,
                       const char* rejected, const char* kept) {
    std::vector<SheetCell> row = {Text(name), {}, {}};
    for (SheetCell& cell : TestCells(test)) row.push_back(std::move(cell));
    row.push_back({});
    row.push_back(Text(test.Available() ? (test.Rejected() ? rejected : kept) : ""));
    row.push_back(Text(test.Available() ? "" : TestStatusText(test.status)));
    sheet.rows.push_back(std::move(row));
}

void AddPairwiseRow(ResultSheet& sheet, const PairwiseEquality& pair,
                    const std::vector<ResultDataset>& datasets) {
    std::vector<SheetCell> row = {Text("pairwise equality"), Text(DatasetLabel(datasets, pair.first)),
                                  Text(DatasetLabel(datasets, pair.second))};
    for (SheetCell& cell : TestCells(pair.test)) row.push_back(std::move(cell));
    row.push_back(pair.test.Available() ? Fixed(pair.adjustedPValue, 4) : SheetCell{});
    row.push_back(Text(pair.test.Available() ? (pair.Different() ? "different" : "not different") : ""));
    row.push_back(Text(pair.test.Available() ? "" : TestStatusText(pair.test.status)));
    sheet.rows.push_back(std::move(row));
}

// The likelihood-ratio tests across the datasets: those left out of them
// first, then the tests of all the lines, of each pair and of each line's
// parallelism with the reference; or why there are none.
void AddStrainTestRows(ResultSheet& sheet, const StrainTests& tests,
                       const std::vector<ResultDataset>& datasets) {
    for (int i : tests.leftOut) {
        AddNoteRow(sheet, {Text("left out"), Text(DatasetLabel(datasets, i))},
                   FitStatusText(tests.fits[i].status));
    }
    if (!tests.Available()) {
        if (tests.status.stop != TestStop::FewerThanTwoDatasets) {
            AddNoteRow(sheet, {Text("likelihood-ratio tests")}, "none: " + TestStatusText(tests.status));
        }
        return;
    }
    AddOverallTestRow(sheet, "equality", tests.equality, "different", "not different");
    AddOverallTestRow(sheet, "parallelism", tests.parallelism, "not parallel", "parallel");
    for (const PairwiseEquality& pair : tests.pairs) AddPairwiseRow(sheet, pair, datasets);
    for (const ReferenceParallelism& parallelism : tests.parallelismToReference) {
        sheet.rows.push_back({Text("parallelism with the reference"),
                              Text(DatasetLabel(datasets, tests.reference)),
                              Text(DatasetLabel(datasets, parallelism.strain)),
                              Fixed(parallelism.test.chiSquare, 4),
                              Whole(1),
                              {},
                              {},
                              Fixed(ChiSquareUpperTail(parallelism.test.chiSquare, 1), 4),
                              {},
                              Text(parallelism.test.parallel ? "parallel" : "not parallel"),
                              {}});
    }
}

// What the agreement of the replicates adds: the doses whose batches
// differ, and whether p is approximate for small expected counts.
std::string ReplicateNote(const ReplicateAgreement& agreement) {
    std::string note;
    int small = 0;
    for (const DoseAgreement& dose : agreement.doses) {
        if (dose.df > 0 && dose.pValue < 0.05) {
            note += (note.empty() ? "batches differ at dose " : ", ") + PlainNumberText(dose.dose);
        }
        if (dose.smallExpected) ++small;
    }
    if (small > 0) {
        note += (note.empty() ? "" : "; ") + std::string("expected counts below 5 at ") +
                std::to_string(small) + (small == 1 ? " dose" : " doses") + ": p is approximate";
    }
    return note;
}

ResultSheet TestsSheet(const ComparisonResults& results) {
    ResultSheet sheet{"Tests",
                      {"Test", "First", "Second", "Statistic", "df", "F", "F df2", "p", "Adjusted p",
                       "Verdict", "Note"},
                      {},
                      {28, 28, 28, 10, 5, 9, 6, 8, 10, 14, 50}};
    if (results.tests) AddStrainTestRows(sheet, *results.tests, results.datasets);
    for (const ResultDataset& data : results.datasets) {
        const ReplicateAgreement& agreement = data.replicates;
        if (!agreement.Tested()) continue;
        sheet.rows.push_back({Text("replicates agree"),
                              Text(data.label),
                              {},
                              Fixed(agreement.chiSquare, 4),
                              Whole(agreement.df),
                              {},
                              {},
                              Fixed(agreement.pValue, 4),
                              {},
                              Text(agreement.Disagree() ? "disagree" : "agree"),
                              Text(ReplicateNote(agreement))});
    }
    return sheet;
}

ResultSheet DataSheet(const ComparisonResults& results) {
    ResultSheet sheet{"Data",
                      {"Dataset", "Population", "Insecticide", "Row", "Dose", "Tested", "Dead",
                       "Mortality (%)", "In the fit", "Source"},
                      {},
                      {28, 16, 16, 8, 10, 8, 8, 13, 10, 40}};
    for (const ResultDataset& data : results.datasets) {
        const auto add = [&](const char* kind, const DoseRow& row, const char* used) {
            sheet.rows.push_back({Text(data.label), Text(data.population), Text(data.insecticide),
                                  Text(kind), Number(row.dose, "General"), Whole(row.sampleSize),
                                  Whole(row.deadCount), Fixed(100 * row.deadCount / row.sampleSize, 1),
                                  Text(used), Text(data.dataset.source)});
        };
        add("control", data.dataset.control, "");
        // A classic fit leaves out the doses of 0 % and 100 % corrected
        // mortality; its rows are the kept ones, in the dataset's order.
        std::size_t kept = 0;
        const bool classic = data.fit.choice.method == FitMethod::Classic;
        for (const DoseRow& row : data.dataset.treated) {
            bool used = data.fit.Fitted();
            if (used && classic) {
                used = kept < data.fit.rows.size() && data.fit.rows[kept].row == row;
                if (used) ++kept;
            }
            add("treated", row, data.fit.Fitted() ? (used ? "yes" : "no") : "");
        }
    }
    return sheet;
}

// The conventions after a sheet's own columns, so that a script finds
// those where they were; their words those of the CSV tables.
void AddConventionColumns(ResultSheet& sheet, const ComparisonResults& results, bool measureOnly) {
    const std::vector<std::string> names = {"Heterogeneity rule", "Limits", "Measure"};
    const std::vector<std::string> values = ConventionFields(results.choice, results.measure);
    const std::size_t first = measureOnly ? names.size() - 1 : 0;
    const std::size_t own = sheet.header.size();
    for (std::size_t k = first; k < names.size(); ++k) {
        sheet.header.push_back(names[k]);
        sheet.widths.push_back(static_cast<int>(std::max(names[k].size(), values[k].size())) + 2);
    }
    for (std::vector<SheetCell>& row : sheet.rows) {
        row.resize(own);
        for (std::size_t k = first; k < names.size(); ++k) row.push_back(Text(values[k]));
    }
}

}  // namespace

int DecimalsForThreeDigits(double value) {
    if (!std::isfinite(value) || value == 0) return 0;
    return std::clamp(2 - FifteenSignificantDigits(value).exponent, 0, 12);
}

std::string FixedDecimalsText(double value, int decimals) {
    if (!std::isfinite(value)) return kUnavailableText;
    std::string text = PlainNumberText(ScaledRound(value, decimals));
    if (text.find('E') != std::string::npos || decimals <= 0) return text;
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        text += '.';
        point = text.size() - 1;
    }
    const std::size_t have = text.size() - point - 1;
    if (have < static_cast<std::size_t>(decimals))
        text.append(static_cast<std::size_t>(decimals) - have, '0');
    return text;
}

std::string PrintedWithLimits(double value, double lower, double upper) {
    const int decimals = DecimalsForThreeDigits(value);
    const std::string shown = FixedDecimalsText(value, decimals);
    if (!std::isfinite(lower) || !std::isfinite(upper)) return shown + " (no limits)";
    return shown + " (" + FixedDecimalsText(lower, decimals) + "-" + FixedDecimalsText(upper, decimals) +
           ")";
}

ComparisonResults ResultsOfSet(const StrainSet& set, const StrainTests& tests) {
    ComparisonResults results;
    results.levels = set.Levels();
    results.choice = set.Choice();
    results.reference = set.ReferenceIndex();
    results.tests = &tests;
    for (std::size_t i = 0; i < set.Strains().size(); ++i) {
        const Strain& strain = set.Strains()[i];
        ResultDataset data{
            strain.label,
            strain.population,
            strain.insecticide,
            strain.dataset,
            i < tests.fits.size() ? tests.fits[i] : FitModel(strain.dataset, set.Choice()),
            strain.replicates,
            set.WithoutSynergist(static_cast<int>(i))};
        results.datasets.push_back(std::move(data));
    }
    return results;
}

std::vector<ResultSheet> ResultSheets(const ComparisonResults& results) {
    std::vector<ResultSheet> sheets = {LinesSheet(results), LethalDosesSheet(results),
                                       RatiosSheet(results), TestsSheet(results), DataSheet(results)};
    for (ResultSheet& sheet : sheets) AddConventionColumns(sheet, results, sheet.name == "Data");
    return sheets;
}

std::string SheetCsv(const ResultSheet& sheet) {
    std::string csv = CsvRecord(sheet.header);
    std::vector<std::string> fields;
    for (const std::vector<SheetCell>& row : sheet.rows) {
        fields.clear();
        for (const SheetCell& cell : row) {
            fields.push_back(cell.kind == SheetCellKind::Number ? CsvNumber(cell.number) : cell.text);
        }
        csv += CsvRecord(fields);
    }
    return csv;
}

std::string SheetCsvPath(const std::string& workbookPath, const std::string& sheetName) {
    std::string stem = workbookPath;
    const std::size_t slash = stem.find_last_of('/');
    const std::size_t dot = stem.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) stem.resize(dot);
    std::string name;
    for (const char c : sheetName) {
        name += c == ' ' ? '-' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return stem + "-" + name + ".csv";
}

std::string ReplicateAgreementText(const ReplicateAgreement& agreement) {
    if (!agreement.Tested()) return "replicates: no dose has two batches that can be compared";
    std::string text = "replicates: chi-square = " + SignificantNumberText(agreement.chiSquare, 4) +
                       " with " + std::to_string(agreement.df) +
                       " df (p = " + SignificantNumberText(agreement.pValue, 4) +
                       "): " + (agreement.Disagree() ? "they differ (p below 0.05)" : "they agree");
    const bool small = std::any_of(agreement.doses.begin(), agreement.doses.end(),
                                   [](const DoseAgreement& dose) { return dose.smallExpected; });
    if (small) text += "; expected counts below 5 make p approximate";
    return text;
}
