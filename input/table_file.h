#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "input/spreadsheet_file.h"
#include "input/table_grid.h"
#include "input/text_table.h"

// A table file of any of the formats the program reads, told by its content
// rather than its name: an XLSX or ODS workbook (a ZIP archive), or else a
// CSV or TSV text. An Excel 97-2003 workbook (.xls) is named as such and
// refused; so is a file larger than kMostTableFileBytes.

inline constexpr std::size_t kMostTableFileBytes = 50 * 1024 * 1024;
inline constexpr const char* kMostTableFileText = "50 MB";

enum class TableFormat { Csv, Tsv, Xlsx, Ods };

// "CSV", "TSV", "XLSX", "ODS".
const char* TableFormatName(TableFormat format);

struct TableFileRead {
    CellGrid grid;
    TableFormat format = TableFormat::Csv;
    TextEncoding encoding = TextEncoding::Utf8;  // of a CSV or TSV file
    std::string error;                           // names the file and why; then the grid is empty

    bool Ok() const { return error.empty(); }
};

// The format of a file's first bytes (a ZIP archive is a workbook whose kind
// is in its first entry, "mimetype", for ODS); a refusal in `problem` for the
// binary formats the program does not read.
struct TableKind {
    TableFormat format = TableFormat::Csv;
    std::string problem;  // follows the file's name: "is an Excel 97-2003 workbook ..."
};
TableKind TableKindOf(std::string_view bytes);

// Reads the sheet named `sheet` (a workbook's first when empty; a CSV or TSV
// file has none, and naming one is refused) of the bytes of `fileName`.
TableFileRead ParseTableFile(std::string_view bytes, const std::string& fileName,
                             const std::string& sheet = {});

// Reads the file at `path` (a regular file of at most kMostTableFileBytes) and parses it.
TableFileRead ReadTableFile(const std::string& path, const std::string& sheet = {});
