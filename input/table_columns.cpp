#include "input/table_columns.h"

#include <algorithm>
#include <set>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/quoted_fields.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The words of a header in lower case, '%' a word of its own: "Dose (mg/L)"
// gives dose, mg, l.
std::vector<std::string> HeaderWords(std::string_view header) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : Lower(header)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || byte >= 0x80) {
            word += c;
            continue;
        }
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
        if (c == '%') words.emplace_back("%");
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool AnyOf(const std::vector<std::string>& words, std::initializer_list<const char*> wanted) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const char* w) { return word == w; });
    });
}

std::string Trimmed(const TableCell& cell) {
    return cell.kind == CellKind::Text ? TrimBlanks(cell.text) : std::string();
}

// The text of a cell for a header: a text, or a number's plain text.
std::string HeaderText(const TableCell& cell) {
    if (cell.kind == CellKind::Number) return PlainNumberText(cell.number);
    return Trimmed(cell);
}

// A text that is a number, with a decimal point or comma: a row of data, not of names.
bool LooksLikeNumber(const std::string& text) {
    std::string number = TrimBlanks(text);
    std::replace(number.begin(), number.end(), ',', '.');
    return ParseStrictNumber(number).value.has_value();
}

// The names of the columns of one grid row, each merged cell's name over all
// its columns.
struct RowNames {
    std::vector<std::string> names;
    int texts = 0;
    int numbers = 0;
    bool mergedAcross = false;  // a merged cell of this row spans columns
};

RowNames NamesOfRow(const CellGrid& grid, std::size_t index) {
    RowNames row;
    const GridRow& gridRow = grid.rows[index];
    row.names.resize(gridRow.cells.size());
    for (std::size_t c = 0; c < gridRow.cells.size(); ++c) {
        const TableCell& cell = gridRow.cells[c];
        if (cell.kind == CellKind::Number ||
            (cell.kind == CellKind::Text && LooksLikeNumber(cell.text))) {
            ++row.numbers;
        } else if (cell.kind == CellKind::Text && !Trimmed(cell).empty()) {
            ++row.texts;
        }
        row.names[c] = Trimmed(cell);
    }
    for (const MergedCells& merged : grid.merged) {
        if (merged.firstRow != gridRow.row || merged.lastColumn <= merged.firstColumn) continue;
        row.mergedAcross = true;
        const std::string name = HeaderText(CellAt(gridRow, merged.firstColumn));
        if (static_cast<int>(row.names.size()) <= merged.lastColumn) {
            row.names.resize(static_cast<std::size_t>(merged.lastColumn) + 1);
        }
        for (int c = merged.firstColumn; c <= merged.lastColumn; ++c) {
            row.names[static_cast<std::size_t>(c)] = name;
        }
    }
    return row;
}

// The names of a header of two rows: a group's name over its columns'
// ("Number" over "tested" and "dead" gives "Number tested" and "Number dead").
std::vector<std::string> TwoRowNames(const RowNames& top, const RowNames& below) {
    std::vector<std::string> names(std::max(top.names.size(), below.names.size()));
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string upper = c < top.names.size() ? top.names[c] : std::string();
        const std::string lower = c < below.names.size() ? below.names[c] : std::string();
        names[c] = upper.empty() || upper == lower ? lower : lower.empty() ? upper : upper + " " + lower;
    }
    return names;
}

bool Holds(const std::vector<std::string>& names, const std::vector<std::string>& named) {
    return std::all_of(named.begin(), named.end(), [&](const std::string& wanted) {
        const std::string lower = Lower(TrimBlanks(wanted));
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return Lower(name) == lower; });
    });
}

bool NeedsQuotes(std::string_view name) {
    return name.find_first_of(",=\"") != std::string_view::npos || name != TrimBlanks(std::string(name));
}

}  // namespace

const char* TableRoleKey(TableRole role) {
    switch (role) {
    case TableRole::Population:
        return "population";
    case TableRole::Insecticide:
        return "insecticide";
    case TableRole::Dose:
        return "dose";
    case TableRole::Tested:
        return "tested";
    case TableRole::Alive:
        return "alive";
    case TableRole::Dead:
        return "dead";
    case TableRole::Percent:
        return "percent";
    case TableRole::Replicate:
        return "replicate";
    }
    return "";
}

const char* TableRoleName(TableRole role) {
    switch (role) {
    case TableRole::Population:
        return "Population";
    case TableRole::Insecticide:
        return "Insecticide";
    case TableRole::Dose:
        return "Dose";
    case TableRole::Tested:
        return "Number tested";
    case TableRole::Alive:
        return "Number alive";
    case TableRole::Dead:
        return "Number dead";
    case TableRole::Percent:
        return "Percent mortality";
    case TableRole::Replicate:
        return "Replicate";
    }
    return "";
}

std::optional<TableRole> RecognisedRole(std::string_view header) {
    const std::vector<std::string> words = HeaderWords(header);
    if (words.empty() || AnyOf(words, {"corrected", "abbott", "log", "logdose", "probit"})) {
        return std::nullopt;
    }
    // A dose may be given in percent ("Concentration (%)"), a mortality never as a dose.
    if (AnyOf(words, {"dose", "doses", "conc", "concentration", "dosage"})) return TableRole::Dose;
    const bool alive =
        AnyOf(words, {"alive", "live", "living", "survived", "survivors", "surviving", "survival"});
    if (AnyOf(words, {"%", "percent", "percentage", "pct"})) {
        if (alive) return std::nullopt;  // a percent surviving is not the mortality
        return TableRole::Percent;
    }
    if (AnyOf(words, {"dead", "killed", "died", "deaths", "kill"})) return TableRole::Dead;
    if (alive) return TableRole::Alive;
    if (AnyOf(words, {"total", "n", "tested", "exposed", "insects", "sample", "number"}) &&
        !AnyOf(words, {"replicate", "rep", "batch"})) {
        return TableRole::Tested;
    }
    if (AnyOf(words, {"mortality", "mort"})) return TableRole::Percent;
    if (AnyOf(words, {"population", "pop", "strain", "site", "colony", "locality", "location"})) {
        return TableRole::Population;
    }
    if (AnyOf(words, {"insecticide", "compound", "chemical", "pesticide", "active", "product"})) {
        return TableRole::Insecticide;
    }
    if (AnyOf(words, {"replicate", "rep", "replication", "batch", "repeat", "block"})) {
        return TableRole::Replicate;
    }
    return std::nullopt;
}

ColumnMapping ProposeMapping(const std::vector<std::string>& names) {
    ColumnMapping mapping;
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::optional<TableRole> role = RecognisedRole(names[c]);
        if (role && !mapping.Has(*role)) mapping.Set(*role, static_cast<int>(c));
    }
    if (mapping.Has(TableRole::Tested)) mapping.Set(TableRole::Alive, -1);
    if (mapping.Has(TableRole::Dead)) mapping.Set(TableRole::Percent, -1);
    return mapping;
}

std::string ColumnName(const std::vector<std::string>& names, int column) {
    const std::string letters = ColumnLetters(column);
    if (column < 0 || column >= static_cast<int>(names.size()) ||
        names[static_cast<std::size_t>(column)].empty()) {
        return letters;
    }
    return letters + " (" + ShownValue(names[static_cast<std::size_t>(column)]) + ")";
}

std::string MappingProblem(const ColumnMapping& mapping, const std::vector<std::string>& names) {
    for (std::size_t a = 0; a < kTableRoles.size(); ++a) {
        for (std::size_t b = a + 1; b < kTableRoles.size(); ++b) {
            const int column = mapping.At(kTableRoles[a]);
            if (column >= 0 && column == mapping.At(kTableRoles[b])) {
                return "Column " + ColumnName(names, column) + " is given two roles, " +
                       TableRoleName(kTableRoles[a]) + " and " + TableRoleName(kTableRoles[b]) +
                       "; a column has one.";
            }
        }
    }
    if (!mapping.Has(TableRole::Population))
        return "No column is the population, which names each dataset.";
    if (!mapping.Has(TableRole::Dose)) return "No column is the dose (0 for the control's rows).";
    if (mapping.Has(TableRole::Tested) && mapping.Has(TableRole::Alive))
        return "The number tested and the number alive are both given; choose one of them.";
    if (mapping.Has(TableRole::Dead) && mapping.Has(TableRole::Percent))
        return "The number dead and the percent mortality are both given; choose one of them.";
    if (!mapping.Has(TableRole::Tested) && !mapping.Has(TableRole::Alive))
        return "No column is the number tested (or the number alive).";
    if (!mapping.Has(TableRole::Dead) && !mapping.Has(TableRole::Percent))
        return "No column is the number dead (or the percent mortality).";
    if (mapping.Has(TableRole::Percent) && !mapping.Has(TableRole::Tested))
        return "The percent mortality needs the number tested, not the number alive.";
    return "";
}

std::string MappingText(const ColumnMapping& mapping, const std::vector<std::string>& names) {
    std::string text;
    for (const TableRole role : kTableRoles) {
        const int column = mapping.At(role);
        if (column < 0) continue;
        std::string name = column < static_cast<int>(names.size())
                               ? names[static_cast<std::size_t>(column)]
                               : std::string();
        if (name.empty()) name = ColumnLetters(column);
        if (NeedsQuotes(name)) {
            std::string quoted = "\"";
            for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            name = quoted + "\"";
        }
        if (!text.empty()) text += ",";
        text += std::string(TableRoleKey(role)) + "=" + name;
    }
    return text;
}

MappingParse ParseMappingText(std::string_view text, const std::vector<std::string>& names) {
    MappingParse parse;
    std::size_t at = 0;
    const auto fail = [&](std::string problem) {
        parse.problem = std::move(problem);
        parse.mapping = {};
        return parse;
    };
    std::set<TableRole> given;
    while (at <= text.size()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) {
            return fail("the columns " + Quoted(text.substr(at)) +
                        " give no role: write role=column, such as population=Site");
        }
        const std::string key = Lower(TrimBlanks(std::string(text.substr(at, equals - at))));
        std::optional<TableRole> role;
        for (const TableRole candidate : kTableRoles) {
            if (key == TableRoleKey(candidate)) role = candidate;
        }
        if (!role) {
            return fail("unknown role " + Quoted(key) +
                        "; the roles are population, insecticide, dose, tested, alive, dead, "
                        "percent and replicate");
        }
        if (!given.insert(*role).second)
            return fail(std::string("the role ") + TableRoleKey(*role) + " is given twice");
        // The column's name, to the next comma, or in double quotes.
        std::size_t end = equals + 1;
        while (end < text.size() && text[end] == ' ') ++end;
        std::string name;
        if (end < text.size() && text[end] == '"') {
            for (++end;; ++end) {
                if (end >= text.size()) return fail("a column's name in double quotes is not closed");
                if (text[end] == '"') {
                    if (end + 1 < text.size() && text[end + 1] == '"') {
                        name += '"';
                        ++end;
                        continue;
                    }
                    break;
                }
                name += text[end];
            }
            ++end;
            while (end < text.size() && text[end] == ' ') ++end;
            if (end < text.size() && text[end] != ',') {
                return fail("the name of the column of " + std::string(TableRoleKey(*role)) +
                            " goes on after its closing double quote");
            }
        } else {
            const std::size_t comma = std::min(text.find(',', end), text.size());
            name = TrimBlanks(std::string(text.substr(end, comma - end)));
            end = comma;
        }
        if (name.empty()) return fail(std::string("no column is named for ") + TableRoleKey(*role));
        parse.named.push_back(name);
        if (!names.empty()) {
            const std::string lower = Lower(name);
            int column = -1;
            for (std::size_t c = 0; c < names.size(); ++c) {
                if (Lower(names[c]) != lower) continue;
                if (column >= 0) {
                    return fail("two columns are headed " + Quoted(name) + ", " + ColumnLetters(column) +
                                " and " + ColumnLetters(static_cast<int>(c)) + "; rename one of them");
                }
                column = static_cast<int>(c);
            }
            if (column < 0) return fail("no column is headed " + Quoted(name));
            parse.mapping.Set(*role, column);
        }
        at = end + 1;
        if (end >= text.size()) break;
    }
    return parse;
}

std::string HeaderSetKey(const std::vector<std::string>& names) {
    std::string key;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c > 0) key += '\t';
        key += names[c];
    }
    while (!key.empty() && key.back() == '\t') key.pop_back();
    return key;
}

HeaderFind FindTableHeader(const CellGrid& grid, const std::vector<std::string>& named) {
    HeaderFind find;
    const std::size_t look = std::min<std::size_t>(grid.rows.size(), kMostHeadRows);
    std::optional<TableHeader> fallback;
    for (std::size_t i = 0; i < look; ++i) {
        const RowNames row = NamesOfRow(grid, i);
        std::vector<TableHeader> candidates;
        if (row.mergedAcross && i + 1 < grid.rows.size() &&
            grid.rows[i + 1].row == grid.rows[i].row + 1) {
            const RowNames below = NamesOfRow(grid, i + 1);
            if (below.numbers == 0 && below.texts > 0) {
                candidates.push_back(
                    {grid.rows[i].row, 2, static_cast<int>(i) + 2, TwoRowNames(row, below)});
            }
        }
        candidates.push_back({grid.rows[i].row, 1, static_cast<int>(i) + 1, row.names});
        for (const TableHeader& candidate : candidates) {
            if (!named.empty()
                    ? Holds(candidate.names, named)
                    : MappingProblem(ProposeMapping(candidate.names), candidate.names).empty()) {
                find.header = candidate;
                return find;
            }
        }
        if (named.empty() && !fallback && row.numbers == 0 && row.texts >= 2)
            fallback = candidates.front();
    }
    if (fallback) {
        find.header = *fallback;
        return find;
    }
    const std::string where = "Table " + Quoted(grid.file, kWholeText) +
                              (grid.sheet.empty() ? "" : ", sheet " + Quoted(grid.sheet, kWholeText));
    if (!named.empty()) {
        std::string list;
        for (const std::string& name : named) list += (list.empty() ? "" : ", ") + Quoted(name);
        find.error = where + ": no row of its first " + std::to_string(kMostHeadRows) +
                     " holds the columns named (" + list + ").";
    } else {
        find.error = where + ": no row of its first " + std::to_string(kMostHeadRows) +
                     " names the columns (a header such as Site, Conc, Total, Dead).";
    }
    return find;
}
