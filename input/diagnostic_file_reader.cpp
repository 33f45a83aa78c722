#include "input/diagnostic_file_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"
#include "input/quoted_fields.h"
#include "input/small_text_file.h"
#include "input/table_file.h"
#include "input/text_table.h"

namespace {

enum Column { Population, Insecticide, Dose, Kind, Exposed, Dead, Date, Site, Synergist, ColumnCount };
enum class BatchKind { Treated, Control, Synergist, SynergistControl };

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<BatchKind> ParseKind(const std::string& text) {
    const std::string kind = Lower(text);
    if (kind == "treated") return BatchKind::Treated;
    if (kind == "control") return BatchKind::Control;
    if (kind == "synergist") return BatchKind::Synergist;
    if (kind == "synergist control") return BatchKind::SynergistControl;
    return std::nullopt;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A test's rows and what was read of them.
struct Gathered {
    DiagnosticTest test;
    std::vector<int> rows;
    std::vector<std::string> problems;
    int synergistRow = 0;  // the row that named the test's synergist
};

// Where the header puts each column: its cell's index, -1 for none.
struct HeaderColumns {
    int row = 0;    // the sheet's row of the header
    int width = 0;  // the cells of the header row
    std::array<int, ColumnCount> at{};
};

DiagnosticFileRead Refused(std::string error) {
    DiagnosticFileRead read;
    read.error = std::move(error);
    return read;
}

// What a cell shows: a text without its blanks around, a number as plain
// number text ("25 %" for one shown as a percentage).
std::string CellText(const TableCell& cell) {
    switch (cell.kind) {
    case CellKind::Text:
        return TrimBlanks(cell.text);
    case CellKind::Number:
        return cell.percent ? PlainNumberText(cell.number * 100) + " %" : PlainNumberText(cell.number);
    case CellKind::Empty:
        break;
    }
    return {};
}

// The rows below the header with each cell merged down over several rows
// given to every row it covers, as the sheet shows it.
std::vector<GridRow> RowsWithMergesFilled(const CellGrid& grid, int headerRow) {
    std::vector<GridRow> rows(grid.rows.begin() + 1, grid.rows.end());
    for (const MergedCells& merged : grid.merged) {
        if (merged.firstRow <= headerRow || merged.lastRow <= merged.firstRow) continue;
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](const GridRow& row) { return row.row == merged.firstRow; });
        if (first == rows.end()) continue;
        const TableCell content = CellAt(*first, merged.firstColumn);
        for (auto row = first + 1; row != rows.end() && row->row <= merged.lastRow; ++row) {
            const auto column = static_cast<std::size_t>(merged.firstColumn);
            if (row->cells.size() <= column) row->cells.resize(column + 1);
            row->cells[column] = content;
        }
    }
    return rows;
}

class DiagnosticTableReader {
public:
    explicit DiagnosticTableReader(const CellGrid& grid)
        : grid_(grid), where_("Test file '" + EscapedForMessage(grid.file) + "'" + SheetWords(", ")) {}

    DiagnosticFileRead Read() {
        const std::string headerProblem = ReadHeader();
        if (!headerProblem.empty()) return Failed(headerProblem);
        for (const GridRow& row : RowsWithMergesFilled(grid_, header_.row)) ReadRow(row);
        DiagnosticFileRead read;
        for (Gathered& each : gathered_) {
            if (each.problems.empty()) CheckTest(each);
            if (each.problems.empty()) {
                read.tests.push_back(std::move(each.test));
            } else {
                read.refused.push_back({each.test.population, each.test.insecticide, each.test.doseText,
                                        each.rows, std::move(each.problems)});
            }
        }
        if (read.tests.empty() && read.refused.empty())
            return Failed("holds no batch below its header.");
        return read;
    }

private:
    using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;

    bool Workbook() const { return !grid_.sheet.empty(); }

    // ", sheet 'Tests'" for a workbook, after `before`; nothing for a text table.
    std::string SheetWords(const std::string& before) const {
        return Workbook() ? before + "sheet " + Quoted(grid_.sheet, kWholeText) : std::string();
    }

    DiagnosticFileRead Failed(const std::string& problem) const {
        return Refused(where_ + ", " + problem);
    }

    // The start of a fault of a row: "Row 4: " in a text table, "Sheet 'Tests', row 4: " in a workbook.
    std::string RowPlace(int row) const {
        return Workbook()
                   ? "Sheet " + Quoted(grid_.sheet, kWholeText) + ", row " + std::to_string(row) + ": "
                   : "Row " + std::to_string(row) + ": ";
    }

    // The start of a fault of a cell: "Row 4, column dead: ", or in a workbook,
    // whose columns are named by their letters, "Sheet 'Tests', row 4, column F (dead): ".
    std::string CellPlace(int row, Column column) const {
        const std::string name = kDiagnosticColumns[column];
        if (!Workbook()) return "Row " + std::to_string(row) + ", column " + name + ": ";
        return "Sheet " + Quoted(grid_.sheet, kWholeText) + ", row " + std::to_string(row) +
               ", column " + ColumnLetters(header_.at[column]) + " (" + name + "): ";
    }

    // A header's cell: "line 1: column 7" in a text table, "row 1: column G" in a workbook.
    std::string HeaderCellPlace(int index) const {
        return Workbook()
                   ? "row " + std::to_string(header_.row) + ": column " + ColumnLetters(index)
                   : "line " + std::to_string(header_.row) + ": column " + std::to_string(index + 1);
    }

    // The header: the first row, each of its cells naming a column once; the
    // problem that refuses the file, or an empty text.
    std::string ReadHeader() {
        header_.at.fill(-1);
        if (grid_.rows.empty()) {
            return "holds no header naming its columns (" + std::string(kDiagnosticColumns[0]) +
                   ", insecticide, dose, kind, exposed, dead).";
        }
        const GridRow& row = grid_.rows.front();
        header_.row = row.row;
        header_.width = static_cast<int>(row.cells.size());
        for (int i = 0; i < header_.width; ++i) {
            const std::string text = CellText(row.cells[static_cast<std::size_t>(i)]);
            const std::string name = Lower(text);
            const auto known = std::find_if(std::begin(kDiagnosticColumns), std::end(kDiagnosticColumns),
                                            [&](const char* column) { return name == column; });
            if (known == std::end(kDiagnosticColumns)) {
                return HeaderCellPlace(i) + " " + Quoted(text) +
                       " is not one the program reads; the columns are population, insecticide, dose, "
                       "kind, exposed and dead, and optionally date, site and synergist.";
            }
            const auto column = static_cast<std::size_t>(known - std::begin(kDiagnosticColumns));
            if (header_.at[column] >= 0) {
                return (Workbook() ? "row " : "line ") + std::to_string(header_.row) + ": the column " +
                       *known + " is named twice.";
            }
            header_.at[column] = i;
        }
        std::string missing;
        for (int c = 0; c < kRequiredDiagnosticColumns; ++c) {
            if (header_.at[static_cast<std::size_t>(c)] < 0)
                missing += (missing.empty() ? "" : ", ") + std::string(kDiagnosticColumns[c]);
        }
        if (!missing.empty()) return "has no column " + missing + " in its header.";
        return {};
    }

    const TableCell& CellOf(const GridRow& row, Column column) const {
        static const TableCell none;
        const int at = header_.at[column];
        return at >= 0 ? CellAt(row, at) : none;
    }
    std::string TextOf(const GridRow& row, Column column) const { return CellText(CellOf(row, column)); }

    // The test the row is a batch of, started with the checks of what names
    // it when the row is its first.
    Gathered& TestOf(const GridRow& row) {
        const Key key{TextOf(row, Population), TextOf(row, Insecticide), TextOf(row, Dose),
                      TextOf(row, Date), TextOf(row, Site)};
        const auto [found, added] = testOf_.emplace(key, gathered_.size());
        if (added) {
            Gathered fresh;
            fresh.test.population = std::get<0>(key);
            fresh.test.insecticide = std::get<1>(key);
            fresh.test.doseText = std::get<2>(key);
            fresh.test.date = std::get<3>(key);
            fresh.test.site = std::get<4>(key);
            const DoseText dose =
                ParseDoseText(fresh.test.doseText, grid_.delimiter == ';' || grid_.delimiter == '\t');
            // The window's grid and every output write the dose as the program
            // writes numbers, with a point.
            if (dose.problem.empty()) fresh.test.doseText = dose.text;
            fresh.test.dose = dose.dose;
            fresh.test.doseUnit = dose.unit;
            const auto empty = [&](Column column) {
                return TextOf(row, column).empty() && !CellOf(row, column).formulaWithoutValue;
            };
            if (empty(Population)) fresh.problems.push_back(CellPlace(row.row, Population) + "empty.");
            if (empty(Insecticide)) fresh.problems.push_back(CellPlace(row.row, Insecticide) + "empty.");
            if (!dose.problem.empty() && !CellOf(row, Dose).formulaWithoutValue)
                fresh.problems.push_back(CellPlace(row.row, Dose) + dose.problem + ".");
            gathered_.push_back(std::move(fresh));
        }
        return gathered_[found->second];
    }

    // A row's cells: its kind, its counts and its synergist, a batch of its
    // test when each is right; every fault goes into the test's problems.
    void ReadRow(const GridRow& row) {
        const bool blank = std::all_of(row.cells.begin(), row.cells.end(), [](const TableCell& cell) {
            return CellText(cell).empty() && !cell.formulaWithoutValue;
        });
        if (blank) return;
        Gathered& test = TestOf(row);
        test.rows.push_back(row.row);
        const std::size_t problemsBefore = test.problems.size();
        if (static_cast<int>(row.cells.size()) > header_.width) {
            test.problems.push_back(RowPlace(row.row) + std::to_string(row.cells.size()) +
                                    " cells, where the header names " + std::to_string(header_.width) +
                                    " columns.");
        }
        bool formulas = false;
        for (int c = 0; c < ColumnCount; ++c) {
            const auto column = static_cast<Column>(c);
            if (!CellOf(row, column).formulaWithoutValue) continue;
            test.problems.push_back(
                CellPlace(row.row, column) +
                "a formula whose value the file does not hold (its program did not "
                "compute it); open the file in a spreadsheet program and save it again.");
            formulas = true;
        }
        if (formulas) return;
        const std::string kindText = TextOf(row, Kind);
        const std::optional<BatchKind> kind = ParseKind(kindText);
        if (!kind) {
            test.problems.push_back(
                CellPlace(row.row, Kind) +
                (kindText.empty() ? std::string("empty")
                                  : Quoted(kindText) + " is not a kind of batch") +
                "; the kinds are treated, control, synergist and synergist control.");
        }
        const CountText exposed = ParseInsectCount(TextOf(row, Exposed), 1);
        if (!exposed.problem.empty())
            test.problems.push_back(CellPlace(row.row, Exposed) + exposed.problem + ".");
        const CountText dead = ParseInsectCount(TextOf(row, Dead), 0);
        if (!dead.problem.empty())
            test.problems.push_back(CellPlace(row.row, Dead) + dead.problem + ".");
        if (exposed.problem.empty() && dead.problem.empty() && dead.count > exposed.count) {
            test.problems.push_back(CellPlace(row.row, Dead) + "more dead (" +
                                    std::to_string(dead.count) + ") than exposed (" +
                                    std::to_string(exposed.count) + ").");
        }
        if (kind) CheckSynergist(row, *kind, Lower(kindText), test);
        if (test.problems.size() > problemsBefore || !kind) return;
        const Batch batch{exposed.count, dead.count};
        switch (*kind) {
        case BatchKind::Treated:
            test.test.treated.push_back(batch);
            break;
        case BatchKind::Control:
            test.test.control.push_back(batch);
            break;
        case BatchKind::Synergist:
            test.test.synergistTreated.push_back(batch);
            break;
        case BatchKind::SynergistControl:
            test.test.synergistControl.push_back(batch);
            break;
        }
    }

    // A batch with a synergist names it, the one of its test; any other names none.
    void CheckSynergist(const GridRow& row, BatchKind kind, const std::string& kindWords,
                        Gathered& test) const {
        const std::string synergist = TextOf(row, Synergist);
        if (kind == BatchKind::Synergist || kind == BatchKind::SynergistControl) {
            if (synergist.empty()) {
                test.problems.push_back(CellPlace(row.row, Synergist) + "a batch of kind " + kindWords +
                                        " names no synergist.");
            } else if (test.test.synergist.empty()) {
                test.test.synergist = synergist;
                test.synergistRow = row.row;
            } else if (synergist != test.test.synergist) {
                test.problems.push_back(CellPlace(row.row, Synergist) + Quoted(synergist) +
                                        ", where row " + std::to_string(test.synergistRow) +
                                        " of the same test names " + Quoted(test.test.synergist) +
                                        "; a test takes one synergist.");
            }
        } else if (!synergist.empty()) {
            test.problems.push_back(CellPlace(row.row, Synergist) + "a batch of kind " + kindWords +
                                    " names the synergist " + Quoted(synergist) +
                                    "; a batch exposed with a synergist is of kind synergist.");
        }
    }

    // A test read without a fault in its cells has the batches a reading
    // needs: treated and control, and with a synergist both of its kinds.
    void CheckTest(Gathered& each) const {
        const std::string rows =
            (each.rows.size() == 1 ? "row " + std::to_string(each.rows.front())
                                   : "rows " + std::to_string(each.rows.front()) + " to " +
                                         std::to_string(each.rows.back())) +
            SheetWords(" of ");
        const DiagnosticTest& test = each.test;
        if (test.treated.empty())
            each.problems.push_back("The test of " + rows + " has no batch of kind treated.");
        if (test.control.empty())
            each.problems.push_back("The test of " + rows + " has no batch of kind control.");
        if (!test.synergistTreated.empty() && test.synergistControl.empty()) {
            each.problems.push_back(
                "The test of " + rows +
                " has batches of kind synergist but none of kind synergist control.");
        }
        if (test.synergistTreated.empty() && !test.synergistControl.empty()) {
            each.problems.push_back(
                "The test of " + rows +
                " has batches of kind synergist control but none of kind synergist.");
        }
    }

    const CellGrid& grid_;
    const std::string where_;
    HeaderColumns header_;
    std::vector<Gathered> gathered_;
    std::map<Key, std::size_t> testOf_;
};

}  // namespace

DoseText ParseDoseText(const std::string& text, bool decimalComma) {
    DoseText read;
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.empty()) {
        read.problem = "empty";
        return read;
    }
    // The longest start that is a number: sign, digits, point, digits, exponent.
    std::size_t end = 0;
    if (end < trimmed.size() && (trimmed[end] == '+' || trimmed[end] == '-')) ++end;
    const std::size_t digitsFrom = end;
    while (end < trimmed.size() && IsDigit(trimmed[end])) ++end;
    const auto separator = [&](char c) { return c == '.' || (decimalComma && c == ','); };
    if (end < trimmed.size() && separator(trimmed[end])) {
        ++end;
        while (end < trimmed.size() && IsDigit(trimmed[end])) ++end;
    }
    const bool anyDigit = end > digitsFrom && !(end == digitsFrom + 1 && separator(trimmed[digitsFrom]));
    if (anyDigit && end < trimmed.size() && (trimmed[end] == 'e' || trimmed[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < trimmed.size() && (trimmed[exponent] == '+' || trimmed[exponent] == '-'))
            ++exponent;
        if (exponent < trimmed.size() && IsDigit(trimmed[exponent])) {
            end = exponent;
            while (end < trimmed.size() && IsDigit(trimmed[end])) ++end;
        }
    }
    if (!anyDigit) {
        read.problem = Quoted(trimmed) + " does not begin with a number";
        return read;
    }
    if (!decimalComma && end + 1 < trimmed.size() && trimmed[end] == ',' && IsDigit(trimmed[end + 1])) {
        read.problem = Quoted(trimmed) + " has a decimal comma; use a point as decimal separator";
        return read;
    }
    std::string number = trimmed.substr(0, end);
    std::replace(number.begin(), number.end(), ',', '.');
    const StrictNumber value = ParseStrictNumber(number);
    if (!value.value) {
        read.problem = Quoted(trimmed) + " " + kOutOfRangeWords;
        read.problem.pop_back();  // the full stop: the caller ends the sentence
        return read;
    }
    if (!(*value.value > 0)) {
        read.problem = Quoted(trimmed) + " is not a dose above 0";
        return read;
    }
    read.dose = *value.value;
    read.unit = TrimBlanks(trimmed.substr(end));
    read.text = number + trimmed.substr(end);
    return read;
}

CountText ParseInsectCount(const std::string& text, std::int64_t least) {
    CountText read;
    const StrictNumber number = ParseStrictNumber(text);
    if (number.problem == NumberProblem::Empty) {
        read.problem = "empty";
    } else if (!number.value || *number.value != std::floor(*number.value)) {
        read.problem = Quoted(text) + " is not a whole number";
    } else if (*number.value < static_cast<double>(least)) {
        read.problem =
            least > 0 ? Quoted(text) + ": a batch of no insects" : Quoted(text) + " is below 0";
    } else if (*number.value > static_cast<double>(kMostInsectsInBatch)) {
        read.problem = Quoted(text) + " is more than the " + std::to_string(kMostInsectsInBatch) +
                       " insects a batch may hold";
    } else {
        read.count = static_cast<std::int64_t>(*number.value);
    }
    return read;
}

DiagnosticFileRead ParseDiagnosticGrid(const CellGrid& grid) {
    return DiagnosticTableReader(grid).Read();
}

DiagnosticFileRead ParseDiagnosticTable(std::string_view bytes, const std::string& fileName,
                                        const std::string& sheet) {
    const TableKind kind = TableKindOf(bytes);
    if (!kind.problem.empty() || kind.format != TableFormat::Csv || !sheet.empty()) {
        TableFileRead table = ParseTableFile(bytes, fileName, sheet);
        if (!table.Ok()) return Refused(table.error);
        return ParseDiagnosticGrid(table.grid);
    }
    TextTableRead text = ParseTextTable(bytes, fileName);
    if (!text.Ok() && text.grid.delimiter == 0) {
        // No separator splits the text: it is read as one column, so that its
        // header is named with the columns it lacks.
        text = ParseTextTable(bytes, fileName, ',');
    }
    if (!text.Ok()) return Refused(text.error);
    return ParseDiagnosticGrid(text.grid);
}

DiagnosticFileRead ReadDiagnosticFile(const std::string& path, const std::string& sheet) {
    const SmallFileRead file = ReadSmallTextFile(path);
    if (!file.Ok()) {
        return Refused(std::string(file.openFailed ? "Cannot open" : "Cannot read") +
                       " the test file '" + EscapedForMessage(path) + "': " + file.problem + ".");
    }
    return ParseDiagnosticTable(file.text, path, sheet);
}
