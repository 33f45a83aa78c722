#pragma once

#include <string>
#include <string_view>

#include "input/table_grid.h"

// XLSX and ODS workbooks, read by liborcus (the import library of LibreOffice)
// in the native builds. A formula gives the value the file holds for it, as
// the program that saved it computed it; merged cells are kept as ranges
// (the grid's `merged`); a number shown as a percentage is marked so. The
// web build has no liborcus: its page reads workbooks into the same grid.

enum class SpreadsheetFormat { Xlsx, Ods };

struct SpreadsheetRead {
    CellGrid grid;
    std::string error;  // names the file (and the sheet) and why; empty when read

    bool Ok() const { return error.empty(); }
};

// Reads the sheet named `sheet` (the first when empty) of a workbook's bytes.
SpreadsheetRead ParseSpreadsheet(std::string_view bytes, SpreadsheetFormat format,
                                 const std::string& fileName, const std::string& sheet);
