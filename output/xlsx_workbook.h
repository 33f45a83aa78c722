#pragma once

#include <string>
#include <vector>

#include "output/input_files.h"
#include "output/result_workbook.h"

// The result sheets as an XLSX workbook, written by libxlsxwriter in the
// native builds: a sheet each, the header row bold and frozen, each column
// as wide as its sheet says, numbers as numbers with their formats. The web
// build has no libxlsxwriter: its page writes the workbook from the same
// sheets.

// Whether this build writes workbooks itself (false in the web build).
bool WritesWorkbooks();

struct WorkbookBytes {
    std::string bytes;
    std::string error;  // why no workbook was made; empty when made

    bool Ok() const { return error.empty(); }
};

WorkbookBytes XlsxOfSheets(const std::vector<ResultSheet>& sheets);

// Saves the workbook at `path` and, when asked, each sheet as a CSV file
// beside it (SheetCsvPath), all whole or none (FileSetWriter), never over
// one of `inputs` (the data files and tables of the results). An empty text
// when saved, otherwise why not, naming the file.
std::string SaveResultSheets(const std::string& path, const std::vector<ResultSheet>& sheets,
                             bool csvFiles, const InputFiles* inputs);
