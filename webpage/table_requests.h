#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/strain_set.h"
#include "input/table_grid.h"
#include "presentation/table_import.h"

// The web page's column dialog: the same TableImportLogic as the window's,
// its answers as JSON. Requests (fields separated as every request's):
//   table-open NAME            a CSV or TSV table from the module's folder
//   table-grid NAME FORMAT SHEET SHEETS MERGES ROW...
//                              a workbook's sheet as the page read it
//                              (TableGridOfFields)
//   table-column ROLE COLUMN   the column of a role (kTableRoles' index; -1: none)
//   table-replicates RULE      0: each batch a row, 1: pooled
//   table-memory TEXT          the mappings remembered (MappingMemoryText)
//   table-read                 the datasets, held for compare-add-table and
//                              diagnostic-dose-table
// Each answer but table-read's is the dialog's state: where the table is,
// its sheets, the preview under the columns' headings, each role's column
// and the choices of its box, the replicates, the problem, and the
// mappings remembered (for the page to keep).
class TableRequests {
public:
    std::string Call(std::string_view request, const std::vector<std::string>& fields);

    // The datasets table-read read, taken by "Compare strains".
    std::vector<Strain> TakeRead() {
        std::vector<Strain> taken = std::move(read_.strains);
        read_ = {};
        return taken;
    }
    // The datasets table-read read, and its message, as they stand.
    const TableImport& LastRead() const { return read_; }
    const std::string& Path() const { return logic_.Path(); }

private:
    std::string State(const std::string& problem = {}) const;

    TableImportLogic logic_;
    TableImport read_;
};

// A workbook's sheet as the page hands it over: the fields NAME, FORMAT
// ("xlsx" or "ods"), SHEET, the SHEETS joined by U+001D, the MERGES as
// "firstRow lastRow firstColumn lastColumn" joined by ",", then one field
// per row: its number and its cells joined by U+001D, each cell "" (empty),
// "t" and its text, "n" and a number, "p" and a number shown as a percentage
// (the fraction), or "f" (a formula whose value the file does not hold).
CellGrid TableGridOfFields(const std::vector<std::string>& fields);
