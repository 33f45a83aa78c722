#pragma once

#include <string>
#include <vector>

// A table as a spreadsheet shows it: rows of cells, each empty, a text or a
// number, named by sheet, row and column in every message. The readers of
// CSV, TSV, XLSX and ODS each give one; the datasets are read from it
// (input/table_datasets.h), whichever format it came from.

enum class CellKind { Empty, Text, Number };

struct TableCell {
    CellKind kind = CellKind::Empty;
    std::string text;  // a text cell's text (a CSV or TSV file's cells are all texts)
    double number = 0;
    // A spreadsheet's number shown as a percentage: 0.25 is shown as 25 %.
    bool percent = false;
    // A formula whose value the file does not hold (a workbook saved by a
    // program that does not compute its formulas); it cannot be read.
    bool formulaWithoutValue = false;

    bool operator==(const TableCell&) const = default;
};

// One row that holds any cell, with its number as the sheet numbers it
// (the first row is 1).
struct GridRow {
    int row = 0;
    std::vector<TableCell> cells;  // from column A on, to the last cell that holds anything

    bool operator==(const GridRow&) const = default;
};

// Cells merged into one, which shows the first cell's content over all of
// them. Rows as the sheet numbers them; columns from 0 (column A).
struct MergedCells {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool operator==(const MergedCells&) const = default;
};

struct CellGrid {
    std::string file;                 // the file's name, for messages
    std::string sheet;                // the sheet read; empty for a CSV or TSV file
    std::vector<std::string> sheets;  // every sheet of the workbook, in order
    std::vector<GridRow> rows;        // in order; rows without any cell are left out
    std::vector<MergedCells> merged;
    // The separator of a CSV or TSV file's fields; 0 for a workbook. Where it
    // is a semicolon or a tab, a comma in a number can only be a decimal comma.
    char delimiter = 0;

    bool operator==(const CellGrid&) const = default;
};

// The letters of a column as a spreadsheet names it: 0 is "A", 25 "Z", 26 "AA".
std::string ColumnLetters(int column);

// Where a cell is, as every message names it: "sheet 'Season', row 12, column
// D" for a workbook, "row 12, column D" for a CSV or TSV file (whose name the
// message gives first).
std::string CellPlace(const CellGrid& grid, int row, int column);
std::string RowPlace(const CellGrid& grid, int row);

// The cell at a row index of `grid.rows` and a column; an empty cell past the row's end.
const TableCell& CellAt(const GridRow& row, int column);

// The most a table holds: rows of data below its header, rows above them (a
// title block and the header), and columns. Laboratories' seasons are a few
// thousand rows; the bounds keep a wrong file from filling the memory.
inline constexpr int kMostTableRows = 100000;
inline constexpr int kMostHeadRows = 50;
inline constexpr int kMostTableColumns = 1000;
