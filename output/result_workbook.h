#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/model_fit.h"
#include "core/replicate_agreement.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"

// The results of a comparison as the sheets of a workbook, laid out as
// journals and reports print them: "Lines" (each dataset's line), "Lethal
// doses" (each level's LDx with its limits, as numbers and in the printed
// form "4.14 (3.51-4.80)"), "Ratios" (RRx against the reference, SRx of a
// dataset tested with a synergist against the one tested without it, with
// limits and whether they differ), "Tests" (the likelihood-ratio tests and the agreement of
// replicates) and "Data" (the rows each line was fitted to). Numbers are
// numbers with a number format; texts pass through the spreadsheet guard
// (CsvText), so that none is taken for a formula. The same sheets give the
// XLSX file (output/xlsx_workbook.h, or the web page's writer) and one CSV
// file each, for R. Each sheet ends with the columns of the conventions its
// numbers were made by, as the CSV tables do: "Heterogeneity rule",
// "Limits" and "Measure" (the "Data" sheet only the measure), in the words
// of probit-batch's options.

enum class SheetCellKind { Empty, Text, Number };

struct SheetCell {
    SheetCellKind kind = SheetCellKind::Empty;
    std::string text;    // a text cell's text, guarded
    double number = 0;   // a number cell's value, every digit
    std::string format;  // a number cell's format, as spreadsheets write them: "0", "0.00", "0.0000"

    bool operator==(const SheetCell&) const = default;
};

struct ResultSheet {
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<SheetCell>> rows;
    std::vector<int> widths;  // each column's width in characters, for the workbook
};

// A dataset of the results: its label, where it came from, its rows, its
// line by the comparison's choice, the agreement of its replicates and the
// dataset it was tested "with synergist" of.
struct ResultDataset {
    std::string label;
    std::string population;   // a table's; empty for a data file or typed data
    std::string insecticide;  // a table's; empty when it has none
    Dataset dataset;
    ModelFit fit;
    ReplicateAgreement replicates;
    // The index in the results of the same population tested without the
    // synergist this dataset was tested with (StrainSet::WithoutSynergist);
    // -1 for none. Its SRx are the "Ratios" sheet's.
    int withoutSynergist = -1;
};

struct ComparisonResults {
    std::vector<ResultDataset> datasets;
    std::vector<double> levels;  // percent
    FitChoice choice;
    // What the dose axis measures; the sheets keep their column names.
    DoseMeasure measure = DoseMeasure::Dose;
    // The reference of the resistance ratios; -1 for none.
    int reference = -1;
    // The likelihood-ratio tests across the datasets, when made; their
    // indices are those of `datasets`.
    const StrainTests* tests = nullptr;
};

// The results of a comparison of strains: each dataset's line by the set's
// choice, the replicates' agreement each strain carries, its mark "with
// synergist", the set's tests.
ComparisonResults ResultsOfSet(const StrainSet& set, const StrainTests& tests);

// The five sheets, in order: "Lines", "Lethal doses", "Ratios", "Tests", "Data".
std::vector<ResultSheet> ResultSheets(const ComparisonResults& results);

// A sheet as CSV (output/csv_table.h): its header, then its rows; numbers
// with 15 significant digits, an empty field for an empty cell.
std::string SheetCsv(const ResultSheet& sheet);

// The CSV file of a sheet beside a workbook: "season.xlsx" and "Lethal
// doses" give "season-lethal-doses.csv".
std::string SheetCsvPath(const std::string& workbookPath, const std::string& sheetName);

// A number in the printed form of a journal's table, to `decimals` places
// with its trailing zeros ("4.80").
std::string FixedDecimalsText(double value, int decimals);

// The decimals that give a number three significant digits, none below the
// units (4.14, 0.0314, 1235); 0 for a value that is not a finite number.
int DecimalsForThreeDigits(double value);

// A lethal dose or a ratio with its limits as journals print them: "4.14
// (3.51-4.80)", the limits to the decimals of the value; "4.14 (no limits)"
// without them.
std::string PrintedWithLimits(double value, double lower, double upper);

// The agreement of a dataset's replicates in a line: "replicates: chi-square
// = 3.214 with 4 df (p = 0.5228): they agree", "... they differ (p below
// 0.05)"; with a note when expected counts below 5 make p approximate.
std::string ReplicateAgreementText(const ReplicateAgreement& agreement);
