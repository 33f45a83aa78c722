#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "input/table_grid.h"

// Reading XLSX and ODS needs liborcus (and through it Boost's file system and
// streams), writing XLSX needs libxlsxwriter (and through it the ZIP and
// crypto libraries). They are built into a module of their own, which the
// program loads the first time a workbook is read or written
// (sheets_support.h), so that those libraries are not loaded at every start
// of the window program, nor for probit-batch's data files. These are its
// functions, by the names it gives them. The module is built with the
// program, from the same headers, so the C++ values passed to it by pointer
// are laid out alike on both sides.

struct ResultSheet;  // output/result_workbook.h

// What kept a workbook from being read; the reader words it
// (input/spreadsheet_file.cpp).
enum class WorkbookProblem {
    None,
    NotAWorkbook,    // liborcus refused it; `why` holds its words, when it gave any
    TooManyColumns,  // a cell at `row` (from 1) and `column` (from 0) beyond kMostTableColumns
    TooManyRows,     // more rows than kMostTableRows + kMostHeadRows
    NoSheet,         // it holds no sheet
    NoSuchSheet,     // it has no sheet of the name asked for; grid.sheets are its sheets
};

struct WorkbookReading {
    // The sheet read (its name, rows and merged ranges) and the names of
    // every sheet; the file's name is the reader's to set.
    CellGrid grid;
    WorkbookProblem problem = WorkbookProblem::None;
    std::string why;
    int row = 0;
    int column = 0;
};

extern "C" {

// Reads the sheet named `sheet` (the first when empty) of a workbook's bytes,
// XLSX or, when `ods`, ODS, into `reading`, which starts as made.
using ProbitReadWorkbookFunction = void (*)(const char* bytes, std::size_t size, bool ods,
                                            const std::string* sheet, WorkbookReading* reading);
inline constexpr const char* kProbitReadWorkbookName = "probit_read_workbook";

// Writes the sheets as an XLSX file at `path`, with libxlsxwriter's own
// temporary files in `folder`; false, with why in `problem`, when it could not.
using ProbitWriteWorkbookFunction = bool (*)(const std::vector<ResultSheet>* sheets, const char* path,
                                             const char* folder, std::string* problem);
inline constexpr const char* kProbitWriteWorkbookName = "probit_write_workbook";
}
