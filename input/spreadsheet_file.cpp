#include "input/spreadsheet_file.h"

#include "core/message_text.h"
#include "input/sheets_support.h"

namespace {

std::string SheetList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += Quoted(names[i], kWholeText);
    }
    return list;
}

// The words of what kept the workbook from being read, after its name.
std::string ProblemText(const WorkbookReading& reading, SpreadsheetFormat format,
                        const std::string& sheet) {
    const std::string sheetNamed = sheet.empty() ? "" : ", sheet " + Quoted(sheet, kWholeText) + ",";
    const char* formatName = format == SpreadsheetFormat::Xlsx ? "XLSX" : "ODS";
    switch (reading.problem) {
    case WorkbookProblem::None:
        break;
    case WorkbookProblem::NotAWorkbook:
        return std::string(" cannot be read as ") + formatName +
               (reading.why.empty() ? " (it is no workbook of that kind)"
                                    : ": " + ShownValue(reading.why));
    case WorkbookProblem::TooManyColumns:
        return sheetNamed + " has a cell in column " + ColumnLetters(reading.column) + " (row " +
               std::to_string(reading.row) + "); a table has at most " +
               std::to_string(kMostTableColumns) + " columns";
    case WorkbookProblem::TooManyRows:
        return sheetNamed + " holds more than " + std::to_string(kMostTableRows + kMostHeadRows) +
               " rows; a table holds at most " + std::to_string(kMostTableRows) +
               " rows of data below its header";
    case WorkbookProblem::NoSheet:
        return " holds no sheet";
    case WorkbookProblem::NoSuchSheet:
        return " has no sheet " + Quoted(sheet, kWholeText) + "; its sheets are " +
               SheetList(reading.grid.sheets);
    }
    return {};
}

}  // namespace

bool ReadsSpreadsheets() {
    return true;
}

SpreadsheetRead ParseSpreadsheet(std::string_view bytes, SpreadsheetFormat format,
                                 const std::string& fileName, const std::string& sheet) {
    SpreadsheetRead read;
    read.grid.file = fileName;
    const std::string where = "Workbook " + Quoted(fileName, kWholeText);
    std::string problem;
    const SheetsSupport* support = LoadSheetsSupport(&problem);
    if (!support) {
        read.error = where + " cannot be read: reading workbooks is not available: " + problem + ".";
        return read;
    }
    WorkbookReading reading;
    support->readWorkbook(bytes.data(), bytes.size(), format == SpreadsheetFormat::Ods, &sheet,
                          &reading);
    if (reading.problem != WorkbookProblem::None) {
        read.error = where + ProblemText(reading, format, sheet) + ".";
        read.grid.sheets = std::move(reading.grid.sheets);
        return read;
    }
    read.grid = std::move(reading.grid);
    read.grid.file = fileName;
    return read;
}
