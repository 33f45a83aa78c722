#include "webpage/table_requests.h"

#include <sstream>

#include "core/number_text.h"
#include "webpage/json_text.h"
#include "webpage/request_fields.h"

namespace {

constexpr char kCellSeparator = '\x1d';

// An empty list holds no field (no sheets, no merged ranges, a row of no cells).
std::vector<std::string> ListFields(std::string_view text, char separator) {
    return text.empty() ? std::vector<std::string>() : SplitFields(text, separator);
}

}  // namespace

CellGrid TableGridOfFields(const std::vector<std::string>& fields) {
    CellGrid grid;
    grid.file = FieldAt(fields, 0);
    grid.sheet = FieldAt(fields, 2);
    grid.sheets = ListFields(FieldAt(fields, 3), kCellSeparator);
    for (const std::string& merge : ListFields(FieldAt(fields, 4), ',')) {
        std::istringstream in(merge);
        MergedCells cells;
        if (in >> cells.firstRow >> cells.lastRow >> cells.firstColumn >> cells.lastColumn) {
            grid.merged.push_back(cells);
        }
    }
    for (std::size_t i = 5; i < fields.size(); ++i) {
        const std::vector<std::string> parts = ListFields(fields[i], kCellSeparator);
        if (parts.empty()) continue;
        GridRow row;
        row.row = IntegerOf(parts[0], 0);
        for (std::size_t c = 1; c < parts.size() && static_cast<int>(c) <= kMostTableColumns; ++c) {
            TableCell cell;
            const std::string& part = parts[c];
            const char kind = part.empty() ? ' ' : part[0];
            const std::string value = part.empty() ? std::string() : part.substr(1);
            if (kind == 't' && !value.empty()) {
                cell.kind = CellKind::Text;
                cell.text = value;
            } else if (kind == 'n' || kind == 'p') {
                const StrictNumber number = ParseStrictNumber(value);
                if (number.value) {
                    cell.kind = CellKind::Number;
                    cell.number = *number.value;
                    cell.percent = kind == 'p';
                }
            } else if (kind == 'f') {
                cell.formulaWithoutValue = true;
            }
            row.cells.push_back(std::move(cell));
        }
        while (!row.cells.empty() && row.cells.back().kind == CellKind::Empty &&
               !row.cells.back().formulaWithoutValue) {
            row.cells.pop_back();
        }
        if (row.row > 0 && !row.cells.empty()) grid.rows.push_back(std::move(row));
    }
    return grid;
}

std::string TableRequests::Call(std::string_view request, const std::vector<std::string>& fields) {
    if (request == "table-open") return State(logic_.Open(FieldAt(fields, 0)));
    if (request == "table-grid") {
        const TableFormat format = FieldAt(fields, 1) == "ods" ? TableFormat::Ods : TableFormat::Xlsx;
        return State(logic_.OpenGrid(TableGridOfFields(fields), FieldAt(fields, 0), format));
    }
    if (request == "table-column") {
        const int role = IntegerOf(FieldAt(fields, 0));
        if (role >= 0 && role < kTableRoleCount) {
            logic_.SetColumn(kTableRoles[static_cast<std::size_t>(role)], IntegerOf(FieldAt(fields, 1)));
        }
        return State();
    }
    if (request == "table-replicates") {
        logic_.SetReplicates(FieldAt(fields, 0) == "1" ? ReplicateRule::Pooled
                                                       : ReplicateRule::Separate);
        return State();
    }
    if (request == "table-memory") {
        logic_ = TableImportLogic(ParseMappingMemory(FieldAt(fields, 0)));
        return State();
    }
    // table-read
    read_ = logic_.Read();
    std::vector<std::string> labels;
    for (const Strain& strain : read_.strains) labels.push_back(strain.label);
    return JsonObject()
        .Raw("labels", JsonStringArray(labels))
        .Text("message", read_.message)
        .Text("memory", MappingMemoryText(logic_.Memory()))
        .Done();
}

std::string TableRequests::State(const std::string& problem) const {
    std::vector<std::string> preview;
    for (const std::vector<std::string>& row : logic_.Preview()) preview.push_back(JsonStringArray(row));
    std::vector<std::string> roles;
    std::vector<std::string> columns;
    for (const TableRole role : kTableRoles) {
        roles.push_back(TableRoleName(role));
        columns.push_back(std::to_string(logic_.ColumnOf(role)));
    }
    return JsonObject()
        .Text("open", problem)
        .Bool("opened", !logic_.Path().empty())
        .Text("where", logic_.Path().empty() ? "" : logic_.Where())
        .Raw("sheets", JsonStringArray(logic_.Sheets()))
        .Integer("sheet", logic_.SheetIndex())
        .Raw("headings", JsonStringArray(logic_.ColumnHeadings()))
        .Raw("preview", JsonArray(preview))
        .Raw("roles", JsonStringArray(roles))
        .Raw("columns", JsonArray(columns))
        .Raw("choices", JsonStringArray(logic_.ColumnChoices()))
        .Raw("replicateChoices", JsonStringArray(ReplicateChoices()))
        .Integer("replicates", logic_.Replicates() == ReplicateRule::Pooled ? 1 : 0)
        .Text("problem", logic_.Path().empty() ? "" : logic_.Problem())
        .Bool("remembered", logic_.Remembered())
        .Done();
}
