#include "input/table_datasets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"
#include "input/quoted_fields.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The form of a number's text as far as its decimal separator goes.
enum class Shape {
    Other,
    PointDecimal,  // "0.5", "1.25e-3"
    CommaDecimal,  // "0,5", "12,25": a comma followed by other than three digits
    CommaThree,    // "1,250": a decimal comma or a thousands separator
};

Shape ShapeOf(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t intFrom = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    const std::size_t intDigits = at - intFrom;
    if (at >= text.size() || (text[at] != '.' && text[at] != ',')) return Shape::Other;
    const char separator = text[at++];
    const std::size_t fracFrom = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    const std::size_t fracDigits = at - fracFrom;
    if (intDigits + fracDigits == 0) return Shape::Other;
    if (separator == ',') {
        if (at != text.size() || fracDigits == 0) return Shape::Other;
        return fracDigits == 3 && intDigits > 0 ? Shape::CommaThree : Shape::CommaDecimal;
    }
    return Shape::PointDecimal;
}

// Digits after the decimal point of a plain number text ("33.25" has 2).
int DecimalsOf(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    std::size_t end = point + 1;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return static_cast<int>(end - point - 1);
}

std::string CountText(double value) {
    return PlainNumberText(value);
}

// The table's rule for the commas and points of numbers written as text.
struct DecimalRule {
    bool comma = false;        // a comma is the decimal separator
    std::string commaRefusal;  // why a number with a comma is refused; empty when read
    std::string pointRefusal;  // why a number with a point is refused; empty when read
};

struct CellNumber {
    std::optional<double> value;
    int decimals = 0;
    std::string problem;
};

struct Gathered {
    TableDataset data;
    std::vector<int> rows;
    std::vector<std::string> problems;
};

class TableReader {
public:
    TableReader(const CellGrid& grid, const TableHeader& header, const ColumnMapping& mapping)
        : grid_(grid), header_(header), mapping_(mapping) {
        for (std::size_t i = 0; i < grid.rows.size(); ++i) indexOf_[grid.rows[i].row] = i;
        lastHeaderRow_ = header.row + header.rows - 1;
    }

    TableRead Read() {
        TableRead read;
        read.file = grid_.file;
        read.sheet = grid_.sheet;
        read.header = header_;
        read.mapping = mapping_;
        MapMerges();
        DecideDecimals();
        read.decimalComma = rule_.comma;
        std::vector<Gathered> gathered;
        std::map<std::pair<std::string, std::string>, std::size_t> datasetOf;
        std::optional<std::size_t> unnamed;
        for (std::size_t i = static_cast<std::size_t>(header_.firstDataIndex); i < grid_.rows.size();
             ++i) {
            const GridRow& row = grid_.rows[i];
            if (!AnyMapped(row)) continue;
            if (++read.dataRows > kMostTableRows) {
                read.error = Where() + " holds more than " + std::to_string(kMostTableRows) +
                             " rows of data below its header, the most a table may hold.";
                return Failed(read);
            }
            std::vector<std::string> problems;
            TableRowValues values;
            values.row = row.row;
            const std::string population = Text(row, TableRole::Population);
            const std::string insecticide = Text(row, TableRole::Insecticide);
            if (population.empty() && !Cell(row, TableRole::Population).formulaWithoutValue) {
                problems.push_back(Place(row.row, TableRole::Population) +
                                   ": empty; each row names its population");
            }
            ReadCounts(row, values, problems);
            if (mapping_.Has(TableRole::Replicate)) values.replicate = Text(row, TableRole::Replicate);
            for (const TableRole role : kTableRoles) {
                if (mapping_.Has(role) && Cell(row, role).formulaWithoutValue) {
                    problems.push_back(Place(row.row, role) + FormulaWords());
                }
            }
            const auto merged = mergeProblems_.find(row.row);
            if (merged != mergeProblems_.end()) problems.push_back(merged->second);

            std::size_t at = 0;
            if (population.empty()) {
                if (!unnamed) {
                    unnamed = gathered.size();
                    gathered.emplace_back();
                }
                at = *unnamed;
            } else {
                const auto key = std::make_pair(population, insecticide);
                const auto found = datasetOf.find(key);
                if (found == datasetOf.end()) {
                    at = gathered.size();
                    datasetOf.emplace(key, at);
                    Gathered fresh;
                    fresh.data.population = population;
                    fresh.data.insecticide = insecticide;
                    fresh.data.label = TableDatasetLabel(population, insecticide);
                    gathered.push_back(std::move(fresh));
                } else {
                    at = found->second;
                }
            }
            Gathered& into = gathered[at];
            into.rows.push_back(row.row);
            if (problems.empty()) {
                into.data.rows.push_back(std::move(values));
            } else {
                for (std::string& problem : problems) into.problems.push_back(std::move(problem));
            }
        }
        if (datasetOf.size() > static_cast<std::size_t>(kMostTableDatasets)) {
            read.error = Where() + " holds " + std::to_string(datasetOf.size()) +
                         " datasets (populations, or populations and insecticides); a table gives at "
                         "most " +
                         std::to_string(kMostTableDatasets) + ".";
            return Failed(read);
        }
        for (Gathered& dataset : gathered) {
            if (dataset.problems.empty() && !dataset.data.label.empty()) CheckDataset(dataset);
            if (dataset.problems.empty() && !dataset.data.label.empty()) {
                read.datasets.push_back(std::move(dataset.data));
            } else {
                read.refused.push_back({dataset.data.label, dataset.rows, std::move(dataset.problems)});
            }
        }
        if (read.dataRows == 0) {
            read.error = Where() + " holds no rows of data below its header (row " +
                         std::to_string(header_.row) + ").";
            return Failed(read);
        }
        return read;
    }

private:
    static TableRead Failed(TableRead& read) {
        read.datasets.clear();
        read.refused.clear();
        return std::move(read);
    }

    static std::string FormulaWords() {
        return ": a formula whose value the file does not hold (its program did not compute it); open "
               "the file in a spreadsheet program and save it again";
    }

    std::string Where() const {
        return "Table " + Quoted(grid_.file, kWholeText) +
               (grid_.sheet.empty() ? "" : ", sheet " + Quoted(grid_.sheet, kWholeText) + ",");
    }

    std::string Place(int row, TableRole role) const {
        const int column = mapping_.At(role);
        const std::string place = CellPlace(grid_, row, column);
        const bool named = column < static_cast<int>(header_.names.size()) &&
                           !header_.names[static_cast<std::size_t>(column)].empty();
        return named ? place + " (" + ShownValue(header_.names[static_cast<std::size_t>(column)]) + ")"
                     : place;
    }

    // The cells merged over several rows below the header give their content
    // to every row they cover; merged over two of the mapped columns, they
    // cannot be read (which column would hold the value?).
    void MapMerges() {
        for (const MergedCells& merged : grid_.merged) {
            if (merged.lastRow <= lastHeaderRow_) continue;
            std::vector<TableRole> covered;
            for (const TableRole role : kTableRoles) {
                const int column = mapping_.At(role);
                if (column >= merged.firstColumn && column <= merged.lastColumn) covered.push_back(role);
            }
            if (covered.size() >= 2) {
                const std::string problem =
                    RowPlace(grid_, std::max(merged.firstRow, lastHeaderRow_ + 1)) + ": cells " +
                    ColumnLetters(merged.firstColumn) + std::to_string(merged.firstRow) + " to " +
                    ColumnLetters(merged.lastColumn) + std::to_string(merged.lastRow) +
                    " are merged across the columns of " + TableRoleName(covered[0]) + " and " +
                    TableRoleName(covered[1]) + "; unmerge them";
                for (int row = std::max(merged.firstRow, lastHeaderRow_ + 1); row <= merged.lastRow;
                     ++row) {
                    mergeProblems_.emplace(row, problem);
                }
                continue;
            }
            if (covered.empty() || merged.firstRow <= lastHeaderRow_) continue;
            const int column = mapping_.At(covered[0]);
            for (int row = merged.firstRow; row <= merged.lastRow; ++row) {
                if (row == merged.firstRow && column == merged.firstColumn) continue;
                mergedFrom_[{row, column}] = {merged.firstRow, merged.firstColumn};
            }
        }
    }

    const TableCell& Cell(const GridRow& row, TableRole role) const {
        static const TableCell empty;
        const int column = mapping_.At(role);
        if (column < 0) return empty;
        const auto merged = mergedFrom_.find({row.row, column});
        if (merged != mergedFrom_.end()) {
            const auto source = indexOf_.find(merged->second.first);
            return source == indexOf_.end() ? empty
                                            : CellAt(grid_.rows[source->second], merged->second.second);
        }
        return CellAt(row, column);
    }

    bool AnyMapped(const GridRow& row) const {
        return std::any_of(kTableRoles.begin(), kTableRoles.end(), [&](TableRole role) {
            const TableCell& cell = Cell(row, role);
            return cell.formulaWithoutValue ||
                   (cell.kind == CellKind::Text && !TrimBlanks(cell.text).empty()) ||
                   cell.kind == CellKind::Number;
        });
    }

    std::string Text(const GridRow& row, TableRole role) const {
        const TableCell& cell = Cell(row, role);
        if (cell.kind == CellKind::Number) return PlainNumberText(cell.number);
        return cell.kind == CellKind::Text ? TrimBlanks(cell.text) : std::string();
    }

    // The texts of the numbers decide the decimal separator: a comma where
    // the file separates its fields by semicolons or tabs, or where a comma
    // is followed by other than three digits, and no number has a point; a
    // comma followed by three digits alone may be a thousands separator and
    // is refused. A table writing both refuses the fewer.
    void DecideDecimals() {
        int points = 0;
        int commas = 0;
        int commaDecimals = 0;
        for (std::size_t i = static_cast<std::size_t>(header_.firstDataIndex); i < grid_.rows.size();
             ++i) {
            for (const TableRole role : {TableRole::Dose, TableRole::Tested, TableRole::Alive,
                                         TableRole::Dead, TableRole::Percent}) {
                const TableCell& cell = Cell(grid_.rows[i], role);
                if (cell.kind != CellKind::Text) continue;
                switch (ShapeOf(NumberPart(cell.text, role == TableRole::Percent))) {
                case Shape::PointDecimal:
                    ++points;
                    break;
                case Shape::CommaDecimal:
                    ++commas;
                    ++commaDecimals;
                    break;
                case Shape::CommaThree:
                    ++commas;
                    break;
                case Shape::Other:
                    break;
                }
            }
        }
        if (commas == 0) return;
        if (points > 0) {
            if (commas <= points) {
                rule_.commaRefusal =
                    "has a decimal comma, where the table's other numbers have a decimal "
                    "point; write one separator throughout";
            } else {
                rule_.comma = true;
                rule_.pointRefusal =
                    "has a decimal point, where the table's other numbers have a decimal "
                    "comma; write one separator throughout";
            }
            return;
        }
        if (grid_.delimiter == ';' || grid_.delimiter == '\t' || commaDecimals > 0) {
            rule_.comma = true;
            return;
        }
        rule_.commaRefusal =
            "may be a number with a decimal comma or with a thousands separator; write "
            "it without the comma, or with a decimal point";
    }

    static std::string NumberPart(const std::string& text, bool percent) {
        std::string trimmed = TrimBlanks(text);
        if (percent && !trimmed.empty() && trimmed.back() == '%') {
            trimmed.pop_back();
            trimmed = TrimBlanks(trimmed);
        }
        return trimmed;
    }

    CellNumber NumberOf(const GridRow& row, TableRole role) const {
        CellNumber read;
        const TableCell& cell = Cell(row, role);
        const bool percent = role == TableRole::Percent;
        if (cell.formulaWithoutValue) return read;  // named once for every mapped cell
        if (cell.kind == CellKind::Number) {
            read.value = percent && cell.percent ? cell.number * 100 : cell.number;
            read.decimals = DecimalsOf(PlainNumberText(*read.value));
            return read;
        }
        std::string text = cell.kind == CellKind::Text ? NumberPart(cell.text, percent) : std::string();
        if (text.empty()) {
            read.problem = "empty";
            return read;
        }
        const Shape shape = ShapeOf(text);
        if (shape == Shape::CommaDecimal || shape == Shape::CommaThree) {
            if (!rule_.commaRefusal.empty()) {
                read.problem = Quoted(text) + " " + rule_.commaRefusal;
                return read;
            }
            std::replace(text.begin(), text.end(), ',', '.');
        } else if (shape == Shape::PointDecimal && !rule_.pointRefusal.empty()) {
            read.problem = Quoted(text) + " " + rule_.pointRefusal;
            return read;
        }
        const StrictNumber number = ParseStrictNumber(text);
        if (number.problem == NumberProblem::OutOfRange) {
            read.problem = Quoted(text) + " " + kOutOfRangeWords;
            read.problem.pop_back();
            return read;
        }
        if (!number.value) {
            read.problem = Quoted(TrimBlanks(cell.text)) + " is not a number";
            return read;
        }
        read.value = number.value;
        read.decimals = DecimalsOf(text);
        return read;
    }

    // A count of insects: a whole number from `least` on.
    std::optional<double> Count(const GridRow& row, TableRole role, double least,
                                std::vector<std::string>& problems) const {
        const CellNumber number = NumberOf(row, role);
        std::string problem = number.problem;
        if (problem.empty() && number.value) {
            const double value = *number.value;
            const std::string text = CountText(value);
            if (value != std::floor(value)) {
                problem = Quoted(text) + " is not a whole number of insects";
            } else if (value < least) {
                problem =
                    least > 0 ? Quoted(text) + ": a row of no insects" : Quoted(text) + " is below 0";
            } else if (value > kMostInsectsInRow) {
                problem = Quoted(text) + " is more than the " + CountText(kMostInsectsInRow) +
                          " insects a row may count";
            } else {
                return value;
            }
        }
        if (!problem.empty()) problems.push_back(Place(row.row, role) + ": " + problem);
        return std::nullopt;
    }

    void ReadCounts(const GridRow& row, TableRowValues& values,
                    std::vector<std::string>& problems) const {
        const CellNumber dose = NumberOf(row, TableRole::Dose);
        if (!dose.problem.empty()) {
            problems.push_back(Place(row.row, TableRole::Dose) + ": " + dose.problem);
        } else if (dose.value && *dose.value < 0) {
            problems.push_back(Place(row.row, TableRole::Dose) + ": " + Quoted(CountText(*dose.value)) +
                               " is below 0; a dose is 0 for the control's rows, otherwise above 0");
        } else if (dose.value) {
            values.dose = *dose.value;
        }
        std::optional<double> tested;
        std::optional<double> alive;
        if (mapping_.Has(TableRole::Tested)) tested = Count(row, TableRole::Tested, 1, problems);
        if (mapping_.Has(TableRole::Alive)) alive = Count(row, TableRole::Alive, 0, problems);
        std::optional<double> dead;
        if (mapping_.Has(TableRole::Dead)) {
            dead = Count(row, TableRole::Dead, 0, problems);
        } else if (mapping_.Has(TableRole::Percent)) {
            dead = DeadOfPercent(row, tested, problems);
        }
        if (alive && dead) {
            tested = *alive + *dead;
            if (*tested < 1) {
                problems.push_back(Place(row.row, TableRole::Alive) +
                                   ": a row of no insects (none alive, none dead)");
                tested.reset();
            }
        }
        if (tested && dead && *dead > *tested) {
            problems.push_back(Place(row.row, TableRole::Dead) + ": " + Quoted(CountText(*dead)) +
                               " dead of " + CountText(*tested) + " tested");
            dead.reset();
        }
        if (tested) values.tested = *tested;
        if (dead) values.dead = *dead;
    }

    // The dead of a percent mortality: the one whole number of the tested
    // whose percentage, rounded to the decimals written, is the one written.
    std::optional<double> DeadOfPercent(const GridRow& row, std::optional<double> tested,
                                        std::vector<std::string>& problems) const {
        const CellNumber number = NumberOf(row, TableRole::Percent);
        const std::string place = Place(row.row, TableRole::Percent);
        if (!number.problem.empty()) {
            problems.push_back(place + ": " + number.problem);
            return std::nullopt;
        }
        if (!number.value) return std::nullopt;
        const double percent = *number.value;
        const std::string text = CountText(percent);
        if (percent < 0 || percent > 100) {
            problems.push_back(place + ": " + Quoted(text) + " is not a percentage from 0 to 100");
            return std::nullopt;
        }
        if (!tested) return std::nullopt;
        double tolerance = 0.5;
        for (int i = 0; i < number.decimals; ++i) tolerance /= 10;
        tolerance += 1e-9;
        const double lowest = std::ceil((percent - tolerance) * *tested / 100);
        const double highest = std::floor((percent + tolerance) * *tested / 100);
        if (lowest > highest) {
            problems.push_back(place + ": " + Quoted(text) + " % of " + CountText(*tested) +
                               " insects is no whole number of insects (" +
                               SignificantNumberText(percent * *tested / 100, 4) + ")");
            return std::nullopt;
        }
        if (lowest < highest) {
            problems.push_back(place + ": " + Quoted(text) + " % of " + CountText(*tested) +
                               " insects may be any of " + CountText(std::max(lowest, 0.0)) + " to " +
                               CountText(std::min(highest, *tested)) +
                               " insects; give the number dead, or the percentage with more decimals");
            return std::nullopt;
        }
        return lowest;
    }

    // The checks of a whole dataset: its control, its size, its replicates.
    void CheckDataset(Gathered& dataset) const {
        const std::vector<TableRowValues>& rows = dataset.data.rows;
        double controlTested = 0;
        double controlDead = 0;
        std::string controlRows;
        for (const TableRowValues& row : rows) {
            if (row.dose != 0) continue;
            controlTested += row.tested;
            controlDead += row.dead;
            controlRows += (controlRows.empty() ? "" : ", ") + std::to_string(row.row);
        }
        const std::string name = Quoted(dataset.data.label, kWholeText);
        if (controlRows.empty()) {
            dataset.problems.push_back(name + " has no control: no row of dose 0");
        } else if (controlDead == controlTested) {
            dataset.problems.push_back(name + ": every insect of the control died (rows " + controlRows +
                                       "), so the natural mortality is 1");
        }
        if (static_cast<int>(rows.size()) > kMostDatasetRows) {
            dataset.problems.push_back(name + " has " + std::to_string(rows.size()) +
                                       " rows; a dataset of a table has at most " +
                                       std::to_string(kMostDatasetRows));
        }
        if (mapping_.Has(TableRole::Replicate)) {
            std::map<std::pair<double, std::string>, int> seen;
            for (const TableRowValues& row : rows) {
                if (row.replicate.empty()) continue;
                const auto [found, fresh] =
                    seen.emplace(std::make_pair(row.dose, row.replicate), row.row);
                if (!fresh) {
                    dataset.problems.push_back(
                        Place(row.row, TableRole::Replicate) + ": replicate " + Quoted(row.replicate) +
                        " of dose " + CountText(row.dose) + " is also row " +
                        std::to_string(found->second) + "; is one of them a copy?");
                }
            }
        }
    }

    const CellGrid& grid_;
    const TableHeader& header_;
    const ColumnMapping& mapping_;
    int lastHeaderRow_ = 0;
    std::map<int, std::size_t> indexOf_;
    std::map<std::pair<int, int>, std::pair<int, int>> mergedFrom_;
    std::map<int, std::string> mergeProblems_;
    DecimalRule rule_;
};

}  // namespace

std::string TableDatasetLabel(const std::string& population, const std::string& insecticide) {
    return insecticide.empty() ? population : population + " / " + insecticide;
}

TableRead ReadTableDatasets(const CellGrid& grid, const TableHeader& header,
                            const ColumnMapping& mapping) {
    return TableReader(grid, header, mapping).Read();
}

Dataset DatasetOf(const TableDataset& dataset, ReplicateRule rule, const std::string& source) {
    Dataset bioassay;
    bioassay.description = dataset.label;
    bioassay.source = source;
    std::vector<const TableRowValues*> treated;
    for (const TableRowValues& row : dataset.rows) {
        if (row.dose == 0) {
            bioassay.control.sampleSize += row.tested;
            bioassay.control.deadCount += row.dead;
        } else {
            treated.push_back(&row);
        }
    }
    std::stable_sort(treated.begin(), treated.end(),
                     [](const TableRowValues* a, const TableRowValues* b) { return a->dose < b->dose; });
    for (const TableRowValues* row : treated) {
        if (rule == ReplicateRule::Pooled && !bioassay.treated.empty() &&
            bioassay.treated.back().dose == row->dose) {
            bioassay.treated.back().sampleSize += row->tested;
            bioassay.treated.back().deadCount += row->dead;
        } else {
            bioassay.treated.push_back({row->dose, row->tested, row->dead});
        }
    }
    return bioassay;
}

std::vector<DoseRow> BatchesOf(const TableDataset& dataset) {
    std::vector<DoseRow> batches;
    batches.reserve(dataset.rows.size());
    for (const TableRowValues& row : dataset.rows) batches.push_back({row.dose, row.tested, row.dead});
    return batches;
}

TableRead ReadGridDatasets(const CellGrid& grid, std::string_view mappingText) {
    TableRead read;
    read.file = grid.file;
    read.sheet = grid.sheet;
    const std::string where = "Table " + Quoted(grid.file, kWholeText) +
                              (grid.sheet.empty() ? "" : ", sheet " + Quoted(grid.sheet, kWholeText));
    std::vector<std::string> named;
    if (!mappingText.empty()) {
        const MappingParse form = ParseMappingText(mappingText, {});
        if (!form.problem.empty()) {
            read.error = where + ": the columns: " + form.problem + ".";
            return read;
        }
        named = form.named;
    }
    const HeaderFind header = FindTableHeader(grid, named);
    if (!header.Ok()) {
        read.error = header.error;
        return read;
    }
    ColumnMapping mapping = ProposeMapping(header.header.names);
    if (!mappingText.empty()) {
        const MappingParse parse = ParseMappingText(mappingText, header.header.names);
        if (!parse.problem.empty()) {
            read.error = where + ", row " + std::to_string(header.header.row) +
                         ": the columns: " + parse.problem + ".";
            return read;
        }
        mapping = parse.mapping;
    }
    const std::string problem = MappingProblem(mapping, header.header.names);
    if (!problem.empty()) {
        read.header = header.header;
        read.mapping = mapping;
        read.error = where + ", header in row " + std::to_string(header.header.row) + ": " + problem;
        return read;
    }
    return ReadTableDatasets(grid, header.header, mapping);
}
