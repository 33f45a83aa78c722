#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostic_test.h"
#include "input/table_grid.h"

// Single-dose tests from a table, one row per batch: a CSV or TSV file (in
// the encodings and with the separators the tables take, input/text_table.h)
// or a sheet of an XLSX or ODS workbook. Its first row is a header that names
// the columns in any order: population, insecticide, dose, kind, exposed and
// dead, and optionally date, site and synergist (names and kinds in any
// case). A kind is treated, control, synergist (a batch exposed with the
// synergist and the insecticide) or synergist control (the synergist alone).
// The rows of one population, insecticide, dose, date and site are the
// batches of one test, in the order of their first row. Rows whose cells are
// all empty, as spreadsheets leave them, are skipped; rows are numbered as
// the file's lines are (the header is row 1), as a spreadsheet numbers them.
// A cell merged down over several rows gives its content to each of them.
inline constexpr const char* kDiagnosticColumns[] = {
    "population", "insecticide", "dose", "kind", "exposed", "dead", "date", "site", "synergist"};
inline constexpr int kRequiredDiagnosticColumns = 6;
// The most insects a batch holds: batches are tens of insects, and the
// bound keeps a typing slip (a row's number in place of its count) from
// passing for a batch.
inline constexpr std::int64_t kMostInsectsInBatch = 1000000;

// The dose's number at the start of its text and what follows it: "0.75 %"
// gives 0.75 and "%". `problem` says why the text gives no dose above 0
// (empty, a decimal comma, no number first, out of range); empty when read.
// With `decimalComma` (a table whose fields are separated by semicolons or
// tabs, where a comma can only be a decimal comma) "0,75 %" is read as well.
struct DoseText {
    double dose = 0;
    std::string unit;
    std::string text;  // the trimmed text, a decimal comma written as the program writes it, a point
    std::string problem;
};
DoseText ParseDoseText(const std::string& text, bool decimalComma = false);

// A test left out, with every fault found in it: "Row 7, column dead: ..."
// in a CSV or TSV file, "Sheet 'Tests', row 7, column F (dead): ..." in a
// workbook.
struct RefusedTest {
    std::string population;
    std::string insecticide;
    std::string doseText;
    std::vector<int> rows;  // its rows in the file (or the grid)
    std::vector<std::string> problems;
};

struct DiagnosticFileRead {
    std::vector<DiagnosticTest> tests;  // the tests read whole, in order
    std::vector<RefusedTest> refused;   // tests with a fault, each left out whole
    std::string error;                  // the file was refused: names it and why; then nothing is read

    bool Ok() const { return error.empty(); }
};

// Reads the tests of a grid of cells, from whichever format it came.
DiagnosticFileRead ParseDiagnosticGrid(const CellGrid& grid);

// Parses a table's bytes, of any format the tables take (told by its
// content): the sheet `sheet` of a workbook, its first when empty; `fileName`
// names it in messages.
DiagnosticFileRead ParseDiagnosticTable(std::string_view bytes, const std::string& fileName,
                                        const std::string& sheet = {});

// Reads a file of at most a few megabytes (ReadSmallTextFile) and parses it.
DiagnosticFileRead ReadDiagnosticFile(const std::string& path, const std::string& sheet = {});

// A count of insects from its text: a whole number from `least` to
// kMostInsectsInBatch. `problem` is why not, in words that follow the cell's
// name ("'2x' is not a whole number"); empty when read.
struct CountText {
    std::int64_t count = 0;
    std::string problem;
};
CountText ParseInsectCount(const std::string& text, std::int64_t least);
