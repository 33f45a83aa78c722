#include "input/table_file.h"

#include "core/message_text.h"
#include "input/small_text_file.h"

const char* TableFormatName(TableFormat format) {
    switch (format) {
    case TableFormat::Csv:
        return "CSV";
    case TableFormat::Tsv:
        return "TSV";
    case TableFormat::Xlsx:
        return "XLSX";
    case TableFormat::Ods:
        return "ODS";
    }
    return "CSV";
}

TableKind TableKindOf(std::string_view bytes) {
    TableKind kind;
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
        // An ODS file's first entry is "mimetype", stored uncompressed, and
        // holds its kind; every other ZIP archive is taken for XLSX.
        const std::string_view head = bytes.substr(0, 256);
        if (head.find("mimetypeapplication/vnd.oasis.opendocument.spreadsheet") !=
            std::string_view::npos) {
            kind.format = TableFormat::Ods;
        } else if (head.find("mimetypeapplication/vnd.oasis.opendocument") != std::string_view::npos) {
            kind.problem = "is an OpenDocument file but not a spreadsheet";
        } else {
            kind.format = TableFormat::Xlsx;
        }
    } else if (bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        kind.problem =
            "is an Excel 97-2003 workbook (.xls), which the program does not read; save it "
            "as XLSX, ODS or CSV";
    }
    return kind;
}

TableFileRead ParseTableFile(std::string_view bytes, const std::string& fileName,
                             const std::string& sheet) {
    TableFileRead read;
    read.grid.file = fileName;
    const TableKind kind = TableKindOf(bytes);
    if (!kind.problem.empty()) {
        read.error = "Table " + Quoted(fileName, kWholeText) + " " + kind.problem + ".";
        return read;
    }
    read.format = kind.format;
    if (kind.format == TableFormat::Xlsx || kind.format == TableFormat::Ods) {
        SpreadsheetRead workbook = ParseSpreadsheet(
            bytes, kind.format == TableFormat::Xlsx ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Ods,
            fileName, sheet);
        read.grid = std::move(workbook.grid);
        read.error = std::move(workbook.error);
        return read;
    }
    if (!sheet.empty()) {
        read.error = "Table " + Quoted(fileName, kWholeText) + " is a " +
                     "text table (CSV or TSV), which has no sheets; no sheet " +
                     Quoted(sheet, kWholeText) + " can be read from it.";
        return read;
    }
    TextTableRead text = ParseTextTable(bytes, fileName);
    read.format = text.delimiter == '\t' ? TableFormat::Tsv : TableFormat::Csv;
    read.encoding = text.encoding;
    read.grid = std::move(text.grid);
    read.error = std::move(text.error);
    return read;
}

TableFileRead ReadTableFile(const std::string& path, const std::string& sheet) {
    const SmallFileRead file = ReadBoundedFile(path, kMostTableFileBytes, kMostTableFileText);
    if (!file.Ok()) {
        TableFileRead read;
        read.grid.file = path;
        read.error = "Table " + Quoted(path, kWholeText) + " cannot be read: " + file.problem + ".";
        return read;
    }
    return ParseTableFile(file.text, path, sheet);
}
