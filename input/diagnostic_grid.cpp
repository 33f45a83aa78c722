#include "input/diagnostic_grid.h"

#include "core/message_text.h"
#include "input/diagnostic_file_reader.h"
#include "input/quoted_fields.h"

namespace {

std::string Cell(int row, DiagnosticGridColumn column) {
    return "Row " + std::to_string(row) + ", column " + kDiagnosticGridNames[static_cast<int>(column)] +
           ": ";
}

// The batches of a cell; a fault goes into `problems`.
std::vector<Batch> ReadBatches(const std::string& text, int row, DiagnosticGridColumn column,
                               std::vector<std::string>& problems) {
    std::vector<Batch> batches;
    std::string word;
    const auto take = [&] {
        if (word.empty()) return;
        const std::size_t slash = word.find('/');
        if (slash == std::string::npos) {
            problems.push_back(Cell(row, column) + Quoted(word) +
                               " is not a batch dead/exposed, such as 24/25.");
        } else {
            const CountText dead = ParseInsectCount(word.substr(0, slash), 0);
            const CountText exposed = ParseInsectCount(word.substr(slash + 1), 1);
            if (!dead.problem.empty()) {
                problems.push_back(Cell(row, column) + "the dead of " + Quoted(word) + ": " +
                                   dead.problem + ".");
            } else if (!exposed.problem.empty()) {
                problems.push_back(Cell(row, column) + "the exposed of " + Quoted(word) + ": " +
                                   exposed.problem + ".");
            } else if (dead.count > exposed.count) {
                problems.push_back(Cell(row, column) + Quoted(word) + ": more dead (" +
                                   std::to_string(dead.count) + ") than exposed (" +
                                   std::to_string(exposed.count) + ").");
            } else {
                batches.push_back({exposed.count, dead.count});
            }
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',' || c == ';') {
            take();
        } else {
            word += c;
        }
    }
    take();
    return batches;
}

}  // namespace

DiagnosticGridRead ReadDiagnosticGridRow(const DiagnosticGridRow& row, int rowNumber) {
    DiagnosticGridRead read;
    DiagnosticGridRow cells;
    bool empty = true;
    for (int c = 0; c < kDiagnosticGridColumns; ++c) {
        cells[static_cast<std::size_t>(c)] = TrimBlanks(row[static_cast<std::size_t>(c)]);
        empty = empty && cells[static_cast<std::size_t>(c)].empty();
    }
    if (empty) {
        read.empty = true;
        return read;
    }
    using enum DiagnosticGridColumn;
    const auto at = [&](DiagnosticGridColumn column) -> const std::string& {
        return cells[static_cast<std::size_t>(column)];
    };
    DiagnosticTest test;
    test.population = at(Population);
    test.insecticide = at(Insecticide);
    test.doseText = at(Dose);
    test.date = at(Date);
    test.site = at(Site);
    test.synergist = at(Synergist);
    std::vector<std::string>& problems = read.problems;
    if (test.population.empty()) problems.push_back(Cell(rowNumber, Population) + "empty.");
    if (test.insecticide.empty()) problems.push_back(Cell(rowNumber, Insecticide) + "empty.");
    const DoseText dose = ParseDoseText(test.doseText);
    if (!dose.problem.empty()) problems.push_back(Cell(rowNumber, Dose) + dose.problem + ".");
    test.dose = dose.dose;
    test.doseUnit = dose.unit;
    test.treated = ReadBatches(at(Treated), rowNumber, Treated, problems);
    test.control = ReadBatches(at(Control), rowNumber, Control, problems);
    test.synergistTreated = ReadBatches(at(SynergistTreated), rowNumber, SynergistTreated, problems);
    test.synergistControl = ReadBatches(at(SynergistControl), rowNumber, SynergistControl, problems);
    if (problems.empty()) {
        if (at(Treated).empty())
            problems.push_back(Cell(rowNumber, Treated) + "empty: no treated batch.");
        if (at(Control).empty())
            problems.push_back(Cell(rowNumber, Control) + "empty: no control batch.");
        const bool synergistBatches = !at(SynergistTreated).empty() || !at(SynergistControl).empty();
        if (synergistBatches && test.synergist.empty()) {
            problems.push_back(Cell(rowNumber, Synergist) +
                               "empty, where the row has batches with a synergist.");
        }
        if (!at(SynergistTreated).empty() && at(SynergistControl).empty()) {
            problems.push_back(Cell(rowNumber, SynergistControl) +
                               "empty: the synergist's batches have no control.");
        }
        if (at(SynergistTreated).empty() && !at(SynergistControl).empty()) {
            problems.push_back(Cell(rowNumber, SynergistTreated) +
                               "empty, where the synergist has control batches.");
        }
        if (!test.synergist.empty() && !synergistBatches) {
            problems.push_back(Cell(rowNumber, SynergistTreated) +
                               "empty, where the row names the synergist " + Quoted(test.synergist) +
                               ".");
        }
    }
    if (problems.empty()) read.test = std::move(test);
    return read;
}

std::string BatchesText(const std::vector<Batch>& batches) {
    std::string text;
    for (const Batch& batch : batches) {
        if (!text.empty()) text += ' ';
        text += std::to_string(batch.dead) + "/" + std::to_string(batch.exposed);
    }
    return text;
}

DiagnosticGridRow DiagnosticGridRowOf(const DiagnosticTest& test) {
    return {test.population,
            test.insecticide,
            test.doseText,
            test.date,
            test.site,
            BatchesText(test.treated),
            BatchesText(test.control),
            test.synergist,
            BatchesText(test.synergistTreated),
            BatchesText(test.synergistControl)};
}
