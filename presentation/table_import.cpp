#include "presentation/table_import.h"

#include <filesystem>
#include <sstream>

#include "core/message_text.h"
#include "core/number_text.h"

namespace {

std::string CellText(const TableCell& cell) {
    if (cell.formulaWithoutValue) return "(formula)";
    if (cell.kind == CellKind::Number)
        return PlainNumberText(cell.percent ? cell.number * 100 : cell.number) +
               (cell.percent ? " %" : "");
    return cell.text;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

const std::vector<std::string>& ReplicateChoices() {
    static const std::vector<std::string> choices = {"Each batch a row of the fit",
                                                     "Batches of a dose pooled"};
    return choices;
}

std::string MappingMemoryText(const MappingMemory& memory) {
    std::string text;
    for (const auto& [key, mapping] : memory) {
        // A key is the names joined by tabs; a line end cannot be part of one.
        if (key.find('\n') != std::string::npos || mapping.find('\n') != std::string::npos) continue;
        text += key + "\x1f" + mapping + "\n";
    }
    return text;
}

MappingMemory ParseMappingMemory(const std::string& text) {
    MappingMemory memory;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t separator = line.find('\x1f');
        if (separator != std::string::npos)
            memory[line.substr(0, separator)] = line.substr(separator + 1);
    }
    return memory;
}

std::string TableImportLogic::Open(const std::string& path) {
    TableFileRead read = ReadTableFile(path);
    if (!read.Ok()) return read.error;
    encoding_ = read.encoding;
    const std::string problem = OpenGrid(read.grid, path, read.format);
    // A workbook whose first sheet holds no table (notes, a cover) opens at
    // the first sheet that does.
    for (std::size_t i = 1; !problem.empty() && i < read.grid.sheets.size(); ++i) {
        TableFileRead other = ReadTableFile(path, read.grid.sheets[i]);
        if (other.Ok() && OpenGrid(std::move(other.grid), path, other.format).empty()) return "";
    }
    return problem;
}

std::string TableImportLogic::OpenGrid(CellGrid grid, const std::string& path, TableFormat format) {
    const HeaderFind header = FindTableHeader(grid);
    if (!header.Ok()) return header.error;
    path_ = path;
    format_ = format;
    grid_ = std::move(grid);
    header_ = header.header;
    FindHeader();
    return "";
}

std::string TableImportLogic::ChooseSheet(int index) {
    if (index < 0 || index >= static_cast<int>(grid_.sheets.size())) return "";
    TableFileRead read = ReadTableFile(path_, grid_.sheets[static_cast<std::size_t>(index)]);
    if (!read.Ok()) return read.error;
    const HeaderFind header = FindTableHeader(read.grid);
    if (!header.Ok()) return header.error;
    grid_ = std::move(read.grid);
    header_ = header.header;
    FindHeader();
    return "";
}

void TableImportLogic::FindHeader() {
    mapping_ = ProposeMapping(header_.names);
    remembered_ = false;
    const auto known = memory_.find(HeaderSetKey(header_.names));
    if (known != memory_.end()) {
        const MappingParse parse = ParseMappingText(known->second, header_.names);
        if (parse.problem.empty()) {
            mapping_ = parse.mapping;
            remembered_ = true;
        }
    }
}

int TableImportLogic::SheetIndex() const {
    for (std::size_t i = 0; i < grid_.sheets.size(); ++i) {
        if (grid_.sheets[i] == grid_.sheet) return static_cast<int>(i);
    }
    return -1;
}

std::string TableImportLogic::Where() const {
    std::string where = FileName(path_);
    if (!grid_.sheet.empty()) {
        where += ", sheet " + Quoted(grid_.sheet, kWholeText);
    } else {
        where += std::string(" (") + TableFormatName(format_) + ", " + TextEncodingName(encoding_) + ")";
    }
    where += ", header in row " + std::to_string(header_.row);
    if (header_.rows == 2) where += " and " + std::to_string(header_.row + 1);
    return where;
}

std::vector<std::string> TableImportLogic::ColumnHeadings() const {
    std::size_t columns = header_.names.size();
    const std::size_t last =
        std::min(grid_.rows.size(), static_cast<std::size_t>(header_.firstDataIndex + kPreviewRows));
    for (std::size_t i = static_cast<std::size_t>(header_.firstDataIndex); i < last; ++i) {
        columns = std::max(columns, grid_.rows[i].cells.size());
    }
    std::vector<std::string> headings;
    for (std::size_t c = 0; c < columns; ++c)
        headings.push_back(ColumnName(header_.names, static_cast<int>(c)));
    return headings;
}

std::vector<std::vector<std::string>> TableImportLogic::Preview() const {
    std::vector<std::vector<std::string>> rows;
    const std::size_t columns = ColumnHeadings().size();
    const std::size_t last =
        std::min(grid_.rows.size(), static_cast<std::size_t>(header_.firstDataIndex + kPreviewRows));
    for (std::size_t i = static_cast<std::size_t>(header_.firstDataIndex); i < last; ++i) {
        std::vector<std::string> row = {std::to_string(grid_.rows[i].row)};
        for (std::size_t c = 0; c < columns; ++c)
            row.push_back(CellText(CellAt(grid_.rows[i], static_cast<int>(c))));
        rows.push_back(std::move(row));
    }
    return rows;
}

void TableImportLogic::SetColumn(TableRole role, int column) {
    if (column >= 0) {
        for (const TableRole other : kTableRoles) {
            if (other != role && mapping_.At(other) == column) mapping_.Set(other, -1);
        }
    }
    mapping_.Set(role, column);
    remembered_ = false;
}

std::vector<std::string> TableImportLogic::WithNone(std::vector<std::string> headings) {
    headings.insert(headings.begin(), kNoColumn);
    return headings;
}

TableImport TableImportLogic::Read() {
    TableImport import;
    if (!Problem().empty()) {
        import.message = Problem();
        return import;
    }
    const TableRead read = ReadTableDatasets(grid_, header_, mapping_);
    if (!read.Ok()) {
        import.message = read.error;
        return import;
    }
    memory_[HeaderSetKey(header_.names)] = MappingText(mapping_, header_.names);
    import.rowsRead = read.dataRows;
    for (const TableDataset& dataset : read.datasets) {
        import.strains.push_back({dataset.label, DatasetOf(dataset, replicates_, path_),
                                  dataset.population, dataset.insecticide,
                                  TestReplicateAgreement(BatchesOf(dataset))});
    }
    for (const RefusedDataset& refused : read.refused) {
        std::string text = refused.label.empty() ? "Rows that name no population"
                                                 : "The dataset " + Quoted(refused.label, kWholeText);
        text += " of " + Quoted(FileName(path_), kWholeText) + " was left out:";
        for (const std::string& problem : refused.problems) text += "\n  " + problem;
        import.message += (import.message.empty() ? "" : "\n") + text;
    }
    return import;
}
