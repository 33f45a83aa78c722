#include "presentation/diagnostic_tests.h"

#include <algorithm>
#include <cctype>

#include "core/discriminating_dose.h"
#include "core/lethal_levels.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "output/file_set_writer.h"
#include "output/model_summary.h"
#include "output/status_text.h"

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + i])) !=
            ending[i]) {
            return false;
        }
    }
    return true;
}

bool RowEmpty(const DiagnosticGridRow& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    });
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& SchemeChoiceNames() {
    static const std::vector<std::string> names = {"WHO tube test (2016)", "CDC bottle bioassay",
                                                   "Scheme file..."};
    return names;
}

DiagnosticSavePaths DiagnosticSavePathsOf(std::string_view chosen) {
    std::string stem(chosen);
    for (std::string_view ending : {".txt", ".csv", ".png", ".svg"}) {
        if (EndsWithNoCase(chosen, ending)) {
            stem.resize(stem.size() - ending.size());
            break;
        }
    }
    return {stem + ".txt", stem + ".csv", stem + ".png", stem + ".svg"};
}

DiagnosticTestsLogic::DiagnosticTestsLogic() : grid_(1), scheme_(WhoScheme()) {
    Refresh();
}

void DiagnosticTestsLogic::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || column < 0 || column >= kDiagnosticGridColumns) return;
    if (row >= static_cast<int>(grid_.size())) grid_.resize(static_cast<std::size_t>(row) + 1);
    grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::string(text);
    Refresh();
}

int DiagnosticTestsLogic::AddRow() {
    grid_.emplace_back();
    Refresh();
    return static_cast<int>(grid_.size()) - 1;
}

void DiagnosticTestsLogic::RemoveRow(int row) {
    if (row < 0 || row >= static_cast<int>(grid_.size())) return;
    if (grid_.size() == 1) {
        grid_[0] = {};
    } else {
        grid_.erase(grid_.begin() + row);
    }
    Refresh();
}

void DiagnosticTestsLogic::Clear() {
    grid_.assign(1, {});
    filesRead_.clear();
    Refresh();
}

DiagnosticMessage DiagnosticTestsLogic::AddFile(const std::string& path) {
    return AddRead(ReadDiagnosticFile(path), path);
}

DiagnosticMessage DiagnosticTestsLogic::AddGrid(const CellGrid& grid) {
    return AddRead(ParseDiagnosticGrid(grid), grid.file);
}

DiagnosticMessage DiagnosticTestsLogic::AddRead(const DiagnosticFileRead& read,
                                                const std::string& path) {
    if (!read.Ok()) return {read.error, true};
    filesRead_.push_back(path);
    while (grid_.size() > 1 && RowEmpty(grid_.back())) grid_.pop_back();
    if (grid_.size() == 1 && RowEmpty(grid_[0])) grid_.clear();
    for (const DiagnosticTest& test : read.tests) grid_.push_back(DiagnosticGridRowOf(test));
    if (grid_.empty()) grid_.emplace_back();
    Refresh();
    DiagnosticMessage message;
    if (!read.refused.empty()) {
        message.warning = true;
        message.text = std::to_string(read.tests.size()) +
                       (read.tests.size() == 1 ? " test was" : " tests were") + " read from '" +
                       EscapedForMessage(path) + "'; " + std::to_string(read.refused.size()) +
                       (read.refused.size() == 1 ? " test was" : " tests were") + " not read:";
        for (const RefusedTest& refused : read.refused) {
            message.text += "\n" +
                            EscapedForMessage(refused.population + ", " + refused.insecticide + " " +
                                              refused.doseText) +
                            ":";
            for (const std::string& problem : refused.problems)
                message.text += "\n  " + EscapedForMessage(problem);
        }
    }
    return message;
}

void DiagnosticTestsLogic::ChooseScheme(SchemeChoice choice) {
    if (choice == SchemeChoice::File) return;  // through LoadScheme
    schemeChoice_ = choice;
    scheme_ = choice == SchemeChoice::Who ? WhoScheme() : CdcScheme();
    schemePath_.clear();
    Refresh();
}

DiagnosticMessage DiagnosticTestsLogic::LoadScheme(const std::string& path) {
    const SchemeRead read = ReadScheme(path);
    if (!read.Ok()) return {read.error, true};
    scheme_ = read;
    schemeChoice_ = SchemeChoice::File;
    schemePath_ = path;
    Refresh();
    return {};
}

std::string DiagnosticTestsLogic::SchemeSummary() const {
    std::string text = "Scheme: " + scheme_.scheme.name;
    if (!schemePath_.empty()) text += " (" + EscapedForMessage(schemePath_) + ")";
    return text + "\n" + SchemeRulesText(scheme_.scheme);
}

std::array<std::string, 4> DiagnosticTestsLogic::CategoryWords() const {
    const DiagnosticScheme& scheme = scheme_.scheme;
    return {CategoryText(Category::Susceptible, scheme),
            CategoryText(Category::PossibleResistance, scheme),
            CategoryText(Category::Resistance, scheme), CategoryText(Category::Void, scheme)};
}

void DiagnosticTestsLogic::Refresh() {
    std::vector<DiagnosticTest> tests;
    std::vector<int> testRows;
    refused_.clear();
    std::vector<std::pair<int, std::size_t>> refusedAt;  // grid row, index in refused_
    for (std::size_t r = 0; r < grid_.size(); ++r) {
        const DiagnosticGridRead read = ReadDiagnosticGridRow(grid_[r], static_cast<int>(r) + 1);
        if (read.empty) continue;
        if (read.test) {
            tests.push_back(*read.test);
            testRows.push_back(static_cast<int>(r));
        } else {
            const DiagnosticGridRow& row = grid_[r];
            refusedAt.emplace_back(static_cast<int>(r), refused_.size());
            refused_.push_back({row[0], row[1], row[2], {static_cast<int>(r) + 1}, read.problems});
        }
    }
    analysis_ = AnalyseDiagnosticTests(std::move(tests), scheme_.scheme);
    // The results in the grid's order, the refused rows among the others.
    results_.clear();
    resultGridRows_.clear();
    std::size_t next = 0;
    std::size_t nextRefused = 0;
    for (std::size_t r = 0; r < grid_.size(); ++r) {
        if (next < testRows.size() && testRows[next] == static_cast<int>(r)) {
            results_.push_back(DiagnosticResultRowOf(analysis_, next++));
            resultGridRows_.push_back(static_cast<int>(r));
        } else if (nextRefused < refusedAt.size() &&
                   refusedAt[nextRefused].first == static_cast<int>(r)) {
            results_.push_back(RefusedResultRow(refused_[refusedAt[nextRefused++].second]));
            resultGridRows_.push_back(static_cast<int>(r));
        }
    }
}

std::string DiagnosticTestsLogic::ReportText() const {
    return DiagnosticReportText(analysis_, refused_);
}

std::string DiagnosticTestsLogic::TableCsv() const {
    return DiagnosticTableCsv(analysis_, refused_);
}

std::string DiagnosticTestsLogic::PrintHtml(std::string_view figureImage) const {
    return "<html><head><title>Diagnostic tests</title></head><body><pre>" + HtmlEscaped(ReportText()) +
           "</pre><p><img src=\"" + HtmlEscaped(figureImage) + "\"></p></body></html>";
}

InputFiles DiagnosticTestsLogic::DataFiles() const {
    InputFiles files("a file of tests or the scheme read");
    for (const std::string& path : filesRead_) files.Add(path);
    files.Add(schemePath_);
    return files;
}

std::string DiagnosticTestsLogic::Save(const DiagnosticSavePaths& paths, std::string png,
                                       std::string svg) const {
    const InputFiles dataFiles = DataFiles();
    FileSetWriter writer;
    writer.SetInputFiles(&dataFiles);
    writer.Add(paths.report, ReportText());
    writer.Add(paths.table, TableCsv());
    if (!png.empty()) writer.Add(paths.png, std::move(png));
    if (!svg.empty()) writer.Add(paths.svg, std::move(svg));
    return writer.Commit();
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseFromFile(const std::string& path,
                                                           const FitChoice& choice,
                                                           std::string_view level,
                                                           std::string_view times, DoseMeasure measure) {
    UseFolderOf(path);
    const DataFileRead read = ReadDataFile(path);
    if (!read.Ok()) return {"", read.error};
    return DoseFrom({read.dataset, "Reference: " + EscapedForMessage(path) + "\n" +
                                       (read.warning.empty() ? "" : "  " + read.warning + "\n")},
                    choice, level, times, measure);
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseFromMainRun(const Dataset& dataset,
                                                              const FitChoice& choice,
                                                              std::string_view level,
                                                              std::string_view times,
                                                              DoseMeasure measure) {
    return DoseFrom({dataset, "Reference: the main window's last Run\n"}, choice, level, times, measure);
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseAgain(const FitChoice& choice, std::string_view level,
                                                        std::string_view times,
                                                        DoseMeasure measure) const {
    if (!doseReference_) return {};
    return DoseOf(*doseReference_, choice, level, times, measure);
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseFrom(DoseReference reference, const FitChoice& choice,
                                                       std::string_view level, std::string_view times,
                                                       DoseMeasure measure) {
    DiscriminatingDoseTexts texts = DoseOf(reference, choice, level, times, measure);
    // A refused one leaves the reference of the text shown.
    if (texts.Ok()) doseReference_ = std::move(reference);
    return texts;
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseOf(const DoseReference& reference,
                                                     const FitChoice& choice, std::string_view level,
                                                     std::string_view times, DoseMeasure measure) const {
    DiscriminatingDoseTexts texts = DoseFromDataset(reference.dataset, choice, level, times, measure);
    if (texts.Ok()) texts.text = reference.heading + texts.text;
    return texts;
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseFromDataset(const Dataset& dataset,
                                                              const FitChoice& choice,
                                                              std::string_view level,
                                                              std::string_view times,
                                                              DoseMeasure measure) const {
    const LethalLevels levels = ParseLethalLevels(level);
    if (!levels.Ok())
        return {"", "The level " + Quoted(level) + " is not used: " + LethalLevelsProblemText(levels)};
    if (levels.percents.size() != 1) {
        return {"", std::string("Give one level of ") + MeasureOf(measure).prefix + ", such as 99."};
    }
    const StrictNumber multiple = ParseStrictNumber(times);
    if (!multiple.value || !(*multiple.value > 0) || *multiple.value > kMostDiscriminatingTimes) {
        return {"", "The multiple " + Quoted(times) + " is not a number above 0 and at most 1000."};
    }
    const ModelFit fit = FitModel(dataset, choice);
    if (!fit.Fitted()) {
        return {"", "The line cannot be fitted: " + FitChoiceText(fit.choice) + ": " +
                        FitStatusText(fit.status)};
    }
    // The dose first, where its box shows it without scrolling; the line it comes from after it.
    std::string text =
        "  " +
        DiscriminatingDoseText(DiscriminatingDoseOf(fit, levels.percents[0], *multiple.value), measure);
    if (!dataset.description.empty()) text += "  " + EscapedForMessage(dataset.description) + "\n";
    text += FormatModelFitSummary(fit, levels.percents, {.measure = measure, .stated = true});
    return {text, ""};
}

bool DiagnosticTestsLogic::IsReferenceTable(const std::string& path) {
    // Opened as the column dialog opens it: a workbook at its first sheet that holds a table.
    return !ReadDataFile(path).Ok() && TableImportLogic().Open(path).empty();
}

std::string DiagnosticTestsLogic::TableDoseProblem(const TableImport& import, const std::string& path) {
    if (!import.strains.empty()) return "";
    std::string problem =
        Quoted(FileNameOf(path), kWholeText) + " holds no dataset to take the dose from";
    return problem + (import.message.empty() ? "." : ":\n" + import.message);
}

DiscriminatingDoseTexts DiagnosticTestsLogic::DoseFromTable(
    const Strain& dataset, const std::string& path, const FitChoice& choice, std::string_view level,
    std::string_view times, DoseMeasure measure) {
    UseFolderOf(path);
    return DoseFrom({dataset.dataset, "Reference: " + Quoted(dataset.label, kWholeText) +
                                          " of the table " + EscapedForMessage(path) + "\n"},
                    choice, level, times, measure);
}

void DiagnosticTestsLogic::UseFolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) folder_ = std::string(path.substr(0, slash));
}

std::string DiagnosticTestsLogic::SuggestedPath(std::string_view name) const {
    return folder_.empty() ? std::string(name) : folder_ + "/" + std::string(name);
}
