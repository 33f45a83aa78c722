#include "input/spreadsheet_file.h"

#include "core/message_text.h"

// The web build: the page reads workbooks with its own library into a grid.

SpreadsheetRead ParseSpreadsheet(std::string_view, SpreadsheetFormat, const std::string& fileName,
                                 const std::string&) {
    SpreadsheetRead read;
    read.grid.file = fileName;
    read.error = "Table " + Quoted(fileName, kWholeText) +
                 " is a workbook, which this build does not read; save its sheet as CSV.";
    return read;
}
