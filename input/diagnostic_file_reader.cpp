#include "input/diagnostic_file_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"
#include "input/quoted_fields.h"
#include "input/small_text_file.h"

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

std::string Cell(int row, const std::string& column) {
    return "Row " + std::to_string(row) + ", column " + column + ": ";
}

}  // namespace

DoseText ParseDoseText(const std::string& text) {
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
    if (end < trimmed.size() && trimmed[end] == '.') {
        ++end;
        while (end < trimmed.size() && IsDigit(trimmed[end])) ++end;
    }
    const bool anyDigit = end > digitsFrom && !(end == digitsFrom + 1 && trimmed[digitsFrom] == '.');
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
    if (end + 1 < trimmed.size() && trimmed[end] == ',' && IsDigit(trimmed[end + 1])) {
        read.problem = Quoted(trimmed) + " has a decimal comma; use a point as decimal separator";
        return read;
    }
    const StrictNumber number = ParseStrictNumber(trimmed.substr(0, end));
    if (!number.value) {
        read.problem = Quoted(trimmed) + " " + kOutOfRangeWords;
        read.problem.pop_back();  // the full stop: the caller ends the sentence
        return read;
    }
    if (!(*number.value > 0)) {
        read.problem = Quoted(trimmed) + " is not a dose above 0";
        return read;
    }
    read.dose = *number.value;
    read.unit = TrimBlanks(trimmed.substr(end));
    return read;
}

CountText ParseInsectCount(const std::string& text, std::int64_t least) {
    CountText read;
    const StrictNumber number = ParseStrictNumber(text);
    if (number.problem == NumberProblem::Empty) {
        read.problem = "empty";
    } else if (!number.value ||
               *number.value != static_cast<double>(static_cast<long long>(*number.value))) {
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

DiagnosticFileRead ParseDiagnosticTable(std::string_view text, const std::string& fileName) {
    DiagnosticFileRead read;
    const std::string where = "Test file '" + EscapedForMessage(fileName) + "'";
    std::istringstream in{std::string(text)};
    std::string line;
    std::vector<std::string> fields;
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        read.error = where + ", " + problem;
        read.tests.clear();
        read.refused.clear();
        return read;
    };

    // The header: the first line that is not blank.
    int columnAt[ColumnCount];
    std::fill(std::begin(columnAt), std::end(columnAt), -1);
    std::vector<std::string> header;
    for (LineRead got; (got = ReadTextLine(in, line, lineNumber == 0)) != LineRead::End;) {
        ++lineNumber;
        if (got == LineRead::TooLong) {
            return fail("line " + std::to_string(lineNumber) + " is longer than " +
                        std::to_string(kMaxLineLength) + " bytes.");
        }
        const std::string problem = SplitQuotedFieldLine(line, fields);
        if (!problem.empty()) return fail("line " + std::to_string(lineNumber) + ": " + problem);
        if (fields.empty()) continue;
        header = fields;
        break;
    }
    if (header.empty()) {
        return fail("holds no header naming its columns (" + std::string(kDiagnosticColumns[0]) +
                    ", insecticide, dose, kind, exposed, dead).");
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = Lower(header[i]);
        int column = -1;
        for (int c = 0; c < ColumnCount; ++c) {
            if (name == kDiagnosticColumns[c]) column = c;
        }
        if (column < 0) {
            return fail("line " + std::to_string(lineNumber) + ": column " + std::to_string(i + 1) +
                        " " + Quoted(header[i]) +
                        " is not one the program reads; the columns are population, insecticide, dose, "
                        "kind, exposed and dead, and optionally date, site and synergist.");
        }
        if (columnAt[column] >= 0) {
            return fail("line " + std::to_string(lineNumber) + ": the column " +
                        kDiagnosticColumns[column] + " is named twice.");
        }
        columnAt[column] = static_cast<int>(i);
    }
    std::string missing;
    for (int c = 0; c < kRequiredDiagnosticColumns; ++c) {
        if (columnAt[c] < 0)
            missing += (missing.empty() ? "" : ", ") + std::string(kDiagnosticColumns[c]);
    }
    if (!missing.empty()) return fail("has no column " + missing + " in its header.");

    std::vector<Gathered> gathered;
    using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    std::map<Key, std::size_t> testOf;
    for (LineRead got; (got = ReadTextLine(in, line, false)) != LineRead::End;) {
        ++lineNumber;
        const int row = lineNumber;
        if (got == LineRead::TooLong) {
            return fail("line " + std::to_string(row) + " is longer than " +
                        std::to_string(kMaxLineLength) + " bytes.");
        }
        const std::string problem = SplitQuotedFieldLine(line, fields);
        if (!problem.empty()) return fail("line " + std::to_string(row) + ": " + problem);
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) {
            continue;
        }
        const auto cell = [&](int column) -> std::string {
            const int at = columnAt[column];
            return at >= 0 && at < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(at)]
                                                                   : std::string();
        };
        const Key key{cell(Population), cell(Insecticide), cell(Dose), cell(Date), cell(Site)};
        auto [found, added] = testOf.emplace(key, gathered.size());
        if (added) {
            Gathered fresh;
            fresh.test.population = cell(Population);
            fresh.test.insecticide = cell(Insecticide);
            fresh.test.doseText = cell(Dose);
            fresh.test.date = cell(Date);
            fresh.test.site = cell(Site);
            const DoseText dose = ParseDoseText(fresh.test.doseText);
            fresh.test.dose = dose.dose;
            fresh.test.doseUnit = dose.unit;
            if (fresh.test.population.empty())
                fresh.problems.push_back(Cell(row, "population") + "empty.");
            if (fresh.test.insecticide.empty())
                fresh.problems.push_back(Cell(row, "insecticide") + "empty.");
            if (!dose.problem.empty()) fresh.problems.push_back(Cell(row, "dose") + dose.problem + ".");
            gathered.push_back(std::move(fresh));
        }
        Gathered& test = gathered[found->second];
        test.rows.push_back(row);
        const std::size_t problemsBefore = test.problems.size();
        if (fields.size() > header.size()) {
            test.problems.push_back("Row " + std::to_string(row) + ": " + std::to_string(fields.size()) +
                                    " cells, where the header names " + std::to_string(header.size()) +
                                    " columns.");
        }
        const std::optional<BatchKind> kind = ParseKind(cell(Kind));
        if (!kind) {
            test.problems.push_back(
                Cell(row, "kind") +
                (cell(Kind).empty() ? std::string("empty")
                                    : Quoted(cell(Kind)) + " is not a kind of batch") +
                "; the kinds are treated, control, synergist and synergist control.");
        }
        const CountText exposed = ParseInsectCount(cell(Exposed), 1);
        if (!exposed.problem.empty())
            test.problems.push_back(Cell(row, "exposed") + exposed.problem + ".");
        const CountText dead = ParseInsectCount(cell(Dead), 0);
        if (!dead.problem.empty()) test.problems.push_back(Cell(row, "dead") + dead.problem + ".");
        if (exposed.problem.empty() && dead.problem.empty() && dead.count > exposed.count) {
            test.problems.push_back(Cell(row, "dead") + "more dead (" + std::to_string(dead.count) +
                                    ") than exposed (" + std::to_string(exposed.count) + ").");
        }
        const std::string synergist = cell(Synergist);
        if (kind == BatchKind::Synergist || kind == BatchKind::SynergistControl) {
            if (synergist.empty()) {
                test.problems.push_back(Cell(row, "synergist") + "a batch of kind " + Lower(cell(Kind)) +
                                        " names no synergist.");
            } else if (test.test.synergist.empty()) {
                test.test.synergist = synergist;
                test.synergistRow = row;
            } else if (synergist != test.test.synergist) {
                test.problems.push_back(Cell(row, "synergist") + Quoted(synergist) + ", where row " +
                                        std::to_string(test.synergistRow) + " of the same test names " +
                                        Quoted(test.test.synergist) + "; a test takes one synergist.");
            }
        } else if (kind && !synergist.empty()) {
            test.problems.push_back(Cell(row, "synergist") + "a batch of kind " + Lower(cell(Kind)) +
                                    " names the synergist " + Quoted(synergist) +
                                    "; a batch exposed with a synergist is of kind synergist.");
        }
        if (test.problems.size() > problemsBefore || !kind) continue;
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

    for (Gathered& each : gathered) {
        const std::string rows = each.rows.size() == 1 ? "row " + std::to_string(each.rows.front())
                                                       : "rows " + std::to_string(each.rows.front()) +
                                                             " to " + std::to_string(each.rows.back());
        if (each.problems.empty()) {
            const DiagnosticTest& test = each.test;
            if (test.treated.empty()) {
                each.problems.push_back("The test of " + rows + " has no batch of kind treated.");
            }
            if (test.control.empty()) {
                each.problems.push_back("The test of " + rows + " has no batch of kind control.");
            }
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
        if (each.problems.empty()) {
            read.tests.push_back(std::move(each.test));
        } else {
            read.refused.push_back({each.test.population, each.test.insecticide, each.test.doseText,
                                    each.rows, std::move(each.problems)});
        }
    }
    if (read.tests.empty() && read.refused.empty()) {
        return fail("holds no batch below its header.");
    }
    return read;
}

DiagnosticFileRead ReadDiagnosticFile(const std::string& path) {
    const SmallFileRead file = ReadSmallTextFile(path);
    if (!file.Ok()) {
        DiagnosticFileRead read;
        read.error = std::string(file.openFailed ? "Cannot open" : "Cannot read") + " the test file '" +
                     EscapedForMessage(path) + "': " + file.problem + ".";
        return read;
    }
    return ParseDiagnosticTable(file.text, path);
}
