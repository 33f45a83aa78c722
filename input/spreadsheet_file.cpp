#include "input/spreadsheet_file.h"

#include <algorithm>
#include <cstdint>

#include "core/message_text.h"
#include "input/sheets_support.h"

namespace {

// The most one part of a workbook (a sheet's XML, its shared strings) may
// unpack to: far more than the rows a table may hold take, and a bound on
// what a damaged or hostile archive makes the reader allocate.
constexpr std::uint64_t kMostPartBytes = 256ull * 1024 * 1024;
constexpr const char* kMostPartText = "256 MB";

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// What the sizes of a ZIP archive's entries say against reading it: an entry
// larger than the archive holds (the reader would allocate what the damaged
// directory claims) or one that unpacks to more than kMostPartBytes. Empty
// when nothing does, also when there is no directory to read, which the
// reader then names.
std::string ArchiveSizeProblem(std::string_view bytes) {
    constexpr std::size_t kEndRecord = 22;
    if (bytes.size() < kEndRecord) return {};
    std::size_t end = std::string_view::npos;
    const std::size_t lowest = bytes.size() > kEndRecord + 65535 ? bytes.size() - kEndRecord - 65535 : 0;
    for (std::size_t at = bytes.size() - kEndRecord + 1; at-- > lowest;) {
        if (bytes.compare(at, 4, std::string_view("PK\x05\x06", 4)) == 0) {
            end = at;
            break;
        }
    }
    if (end == std::string_view::npos) return {};
    const std::size_t entries = LittleEndian(bytes, end + 10, 2);
    std::size_t at = LittleEndian(bytes, end + 16, 4);
    for (std::size_t i = 0; i < entries; ++i) {
        if (at + 46 > bytes.size() || bytes.compare(at, 4, std::string_view("PK\x01\x02", 4)) != 0) {
            return {};
        }
        const std::uint64_t packed = LittleEndian(bytes, at + 20, 4);
        const std::uint64_t unpacked = LittleEndian(bytes, at + 24, 4);
        const std::size_t nameLength = LittleEndian(bytes, at + 28, 2);
        const std::size_t skipped = LittleEndian(bytes, at + 30, 2) + LittleEndian(bytes, at + 32, 2);
        const std::uint64_t local = LittleEndian(bytes, at + 42, 4);
        const std::string name(bytes.substr(std::min(at + 46, bytes.size()), nameLength));
        if (local + packed > bytes.size()) {
            return "its part " + Quoted(name) + " is damaged: it claims more bytes than the file holds";
        }
        if (unpacked > kMostPartBytes) {
            return "its part " + Quoted(name) + " unpacks to more than " + kMostPartText +
                   ", more than a table may hold";
        }
        at += 46 + nameLength + skipped;
    }
    return {};
}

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

SpreadsheetRead ParseSpreadsheet(std::string_view bytes, SpreadsheetFormat format,
                                 const std::string& fileName, const std::string& sheet) {
    SpreadsheetRead read;
    read.grid.file = fileName;
    const std::string where = "Workbook " + Quoted(fileName, kWholeText);
    const char* const formatName = format == SpreadsheetFormat::Xlsx ? "XLSX" : "ODS";
    if (const std::string problem = ArchiveSizeProblem(bytes); !problem.empty()) {
        read.error = where + " cannot be read as " + formatName + ": " + problem + ".";
        return read;
    }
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
