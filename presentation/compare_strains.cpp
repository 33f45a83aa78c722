#include "presentation/compare_strains.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/model_fit.h"

#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/figure_data_writer.h"
#include "output/file_set_writer.h"
#include "output/limits_comparison.h"
#include "output/status_text.h"
#include "output/xlsx_workbook.h"
#include "presentation/convention_choices.h"

namespace {

// Only `text` is lowered, so `ending` must be given in lower case: "Run.CSV" matches ".csv", but
// nothing would match ".CSV".
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 can be;
        // hence the cast.
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    }
    return true;
}

// The file's own name has an ending such as ".dat" (a dot that is not its first character).
bool HasEnding(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // The npos test is needed: npos is above 0 and npos + 1 wraps to 0, so a name without a dot
    // would otherwise pass. ".dat" and "run." have no ending, and neither has "v1.2/run", as only
    // the part after the last slash counts.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A dataset's label or a file's name as messages quote it: whole, to be found again.
std::string QuotedName(std::string_view name) {
    return Quoted(name, kWholeText);
}

bool SameRow(const DoseRow& a, const DoseRow& b) {
    return a.dose == b.dose && a.sampleSize == b.sampleSize && a.deadCount == b.deadCount;
}

bool RowBefore(const DoseRow& a, const DoseRow& b) {
    if (a.dose != b.dose) return a.dose < b.dose;
    if (a.sampleSize != b.sampleSize) return a.sampleSize < b.sampleSize;
    return a.deadCount < b.deadCount;
}

// Two datasets of the same data: the same control and the same treated rows,
// in whatever order they were typed.
bool SameData(const Dataset& a, const Dataset& b) {
    std::vector<DoseRow> first = RowsOf(a);
    std::vector<DoseRow> second = RowsOf(b);
    if (first.size() != second.size()) return false;
    if (!SameRow(first.front(), second.front())) return false;
    std::sort(first.begin() + 1, first.end(), RowBefore);
    std::sort(second.begin() + 1, second.end(), RowBefore);
    return std::equal(first.begin(), first.end(), second.begin(), SameRow);
}

// The last Run analysed the rows of the data file last read.
bool RunOfFileLastRead(const MainWindowSession& session) {
    if (!session.LastRun() || !session.DataFile()) return false;
    const std::vector<DoseRow> rows = RowsOf(session.LastRun()->dataset);
    const std::vector<DoseRow> fileRows = RowsOf(*session.DataFile());
    return !session.DataFile()->source.empty() && fileRows.size() == rows.size() &&
           std::equal(rows.begin(), rows.end(), fileRows.begin(), SameRow);
}

void Say(std::string& message, const std::string& line) {
    if (!message.empty()) message += "\n";
    message += line;
}

// Every line ends with CR LF, as in every text file the program writes.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string Html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One block of the printed table: the datasets' names, then the columns
// [first, last) of the window's table with every digit, and the notes of
// their ratios in a last column when any has one.
std::string PrintedBlock(const StrainTableTexts& table, std::size_t first, std::size_t last) {
    bool notes = false;
    for (const auto& row : table.rows) {
        for (std::size_t c = first; c < last && c < row.size(); ++c)
            notes = notes || !row[c].note.empty();
    }
    std::string html =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead><tr>";
    html += "<th align=\"left\">" + Html(kStrainNameColumn) + "</th>";
    for (std::size_t c = first; c < last; ++c) html += "<th>" + Html(table.header[c]) + "</th>";
    if (notes) html += "<th align=\"left\">Note</th>";
    html += "</tr></thead>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<StrainTableCell>& row = table.rows[r];
        html += "<tr><td>" + Html(table.names[r]) + "</td>";
        std::string note;
        for (std::size_t c = first; c < last; ++c) {
            const StrainTableCell& cell = row[c];
            html += "<td align=\"right\">" + Html(cell.full) + "</td>";
            if (!cell.note.empty()) note = cell.note;
        }
        if (notes) html += "<td>" + Html(note) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

}  // namespace

const std::vector<std::string>& CompareModelChoices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> names;
        for (const ModelFamily& family : ResponseModels()) names.push_back(family.name);
        return names;
    }();
    return choices;
}

const std::vector<std::string>& CompareFitChoices() {
    static const std::vector<std::string> choices = {"classic", "maximum likelihood",
                                                     "maximum likelihood, natural mortality estimated"};
    return choices;
}

// The inverse of Fit(): Classic goes with a fixed natural mortality, and only
// MaximumLikelihoodNatural estimates it.
FitChoice FitChoiceOf(ResponseModel model, CompareFit fit) {
    FitChoice choice;
    choice.model = model;
    choice.method = fit == CompareFit::Classic ? FitMethod::Classic : FitMethod::MaximumLikelihood;
    choice.natural = fit == CompareFit::MaximumLikelihoodNatural ? NaturalMortality::Estimated
                                                                 : NaturalMortality::Fixed;
    return choice;
}

// "out.csv" gives out.txt and out.csv, "out" gives the same pair, and "out.dat" gives out.dat and
// out.dat.csv. The chosen spelling is kept, so "OUT.CSV" stays the table's name beside "OUT.txt".
CompareSavePaths CompareSavePathsOf(std::string_view chosen) {
    std::string stem(chosen);
    if (EndsWithNoCase(chosen, ".csv")) {
        stem.resize(stem.size() - 4);
        return {stem + ".txt", std::string(chosen)};
    }
    if (EndsWithNoCase(chosen, ".txt")) {
        stem.resize(stem.size() - 4);
        return {std::string(chosen), stem + ".csv"};
    }
    if (HasEnding(chosen)) return {std::string(chosen), stem + ".csv"};
    return {stem + ".txt", stem + ".csv"};
}

CompareStrainsLogic::CompareStrainsLogic() {
    Refresh();
}

int CompareStrainsLogic::FreeLook() const {
    int look = 0;
    while (std::find(looks_.begin(), looks_.end(), look) != looks_.end()) ++look;
    return look;
}

std::string CompareStrainsLogic::UniqueLabel(std::string_view label, int except) const {
    const auto taken = [&](const std::string& candidate) {
        for (int i = 0; i < set_.Size(); ++i) {
            if (i != except && set_.Strains()[i].label == candidate) return true;
        }
        return false;
    };
    std::string unique(label);
    for (int number = 2; taken(unique); ++number) {
        unique = std::string(label) + " (" + std::to_string(number) + ")";
    }
    return unique;
}

bool CompareStrainsLogic::Take(Strain strain, int index, int look, const std::string& name,
                               std::string& message, bool& warning) {
    if (set_.Size() >= kMaxStrains) {
        Say(message, QuotedName(name) + " was not added: a comparison takes at most " +
                         std::to_string(kMaxStrains) + " datasets. Remove one to add another.");
        warning = true;
        return false;
    }
    for (const Strain& other : set_.Strains()) {
        if (!SameData(other.dataset, strain.dataset)) continue;
        Say(message, QuotedName(name) + " was not added: its rows are those of " +
                         QuotedName(other.label) + ", which the comparison already holds.");
        warning = true;
        return false;
    }
    const std::string label = UniqueLabel(strain.label, -1);
    if (label != strain.label) {
        Say(message, QuotedName(name) + " is named " + QuotedName(label) + ", as " +
                         QuotedName(strain.label) + " already names another dataset.");
        strain.label = label;
    }
    const StrainRefusal refused = set_.Insert(index, std::move(strain));
    if (refused != StrainRefusal::None) {
        Say(message, StrainRefusalText(refused, label));
        warning = true;
        return false;
    }
    if (std::find(looks_.begin(), looks_.end(), look) != looks_.end()) look = FreeLook();
    looks_.insert(looks_.begin() + std::clamp(index, 0, static_cast<int>(looks_.size())), look);
    return true;
}

CompareMessage CompareStrainsLogic::AddFiles(const std::vector<std::string>& paths) {
    CompareMessage message;
    for (const std::string& path : paths) {
        AnalysedFile file = AnalyseDataFile(path);
        if (!file.HasDataset()) {
            Say(message.text, file.problem);
            message.warning = true;
            continue;
        }
        const std::string warning = file.warning;
        const FitStatus runStop = file.runStop;
        Strain strain{DefaultStrainLabel(file.dataset.description, file.path), std::move(file.dataset)};
        if (!Take(std::move(strain), set_.Size(), FreeLook(), FileName(path), message.text,
                  message.warning)) {
            continue;
        }
        if (!runStop.Ok()) {
            Say(message.text, EscapedForMessage(path) + ": added, though Run stopped on its rows (" +
                                  FitStatusText(runStop) +
                                  "): the maximum-likelihood fits (box \"Fit\") fit its line.");
            message.warning = true;
        } else if (!warning.empty()) {
            Say(message.text, path + ": " + warning);
            message.warning = true;
        }
    }
    Refresh();
    return message;
}

std::string CompareStrainsLogic::MainRunLabel(const MainWindowSession& session) {
    if (RunOfFileLastRead(session)) {
        return DefaultStrainLabel(session.DataFile()->description, session.DataFile()->source);
    }
    if (session.FileDataLoaded()) return kMainWindowRunLabel;
    return DefaultStrainLabel(session.Shown().typedDescription, "");
}

CompareMessage CompareStrainsLogic::AddRun(const MainWindowSession& session) {
    CompareMessage message;
    if (!session.LastRun() || !session.Shown().current) {
        return {"The main window shows no completed Run of its data: Run them there first.", true};
    }
    // The rows the Run was given, from the file they were read from only
    // while it is the file last read: the main window's session may since
    // hold the rows of another data file.
    Dataset dataset = session.LastRun()->dataset;
    dataset.description = dataset.source = "";
    if (RunOfFileLastRead(session)) {
        dataset.description = session.DataFile()->description;
        dataset.source = session.DataFile()->source;
    }
    const std::string label = MainRunLabel(session);
    Take({label, std::move(dataset)}, set_.Size(), FreeLook(), label, message.text, message.warning);
    Refresh();
    return message;
}

CompareMessage CompareStrainsLogic::AddStrains(std::vector<Strain> strains, const std::string& table) {
    CompareMessage message;
    int added = 0;
    for (Strain& strain : strains) {
        const std::string name = strain.label;
        added += Take(std::move(strain), set_.Size(), FreeLook(), name, message.text, message.warning);
    }
    set_.MarkSynergistsByName();
    if (message.warning) {
        Say(message.text, std::to_string(added) + (added == 1 ? " dataset" : " datasets") + " of " +
                              QuotedName(FileName(table)) + " added.");
    }
    Refresh();
    return message;
}

void CompareStrainsLogic::Remove(int index) {
    if (index < 0 || index >= set_.Size()) return;
    removals_.push_back({{.index = index,
                          .strain = set_.Strains()[index],
                          .look = looks_[index],
                          .reference = index == set_.ReferenceIndex()}});
    set_.Remove(index);
    looks_.erase(looks_.begin() + index);
    Refresh();
}

void CompareStrainsLogic::RemoveAll() {
    if (set_.Size() == 0) return;
    std::vector<Removed> all;
    for (int i = 0; i < set_.Size(); ++i) {
        all.push_back({.index = i,
                       .strain = set_.Strains()[i],
                       .look = looks_[i],
                       .reference = i == set_.ReferenceIndex()});
    }
    removals_.push_back(std::move(all));
    while (set_.Size() > 0) set_.Remove(set_.Size() - 1);
    looks_.clear();
    Refresh();
}

std::string CompareStrainsLogic::RemoveQuestion(int index) const {
    if (index < 0 || index >= set_.Size() || index != set_.ReferenceIndex() || set_.Size() < 2) {
        return "";
    }
    const std::string next = set_.Strains()[index == 0 ? 1 : 0].label;
    return QuotedName(set_.Strains()[index].label) +
           " is the reference: every ratio is taken against it. Remove it, and take the ratios "
           "against " +
           QuotedName(next) + " instead?";
}

std::string CompareStrainsLogic::RemoveAllQuestion() const {
    if (set_.Size() == 0) return "";
    const std::string what =
        set_.Size() == 1 ? "the one dataset" : "all " + std::to_string(set_.Size()) + " datasets";
    return "Remove " + what + " from the comparison? \"Undo remove\" (Ctrl+Z) puts them back.";
}

CompareMessage CompareStrainsLogic::UndoRemove(int* restored) {
    CompareMessage message;
    if (restored) *restored = -1;
    if (removals_.empty()) return message;
    std::vector<Removed> removal = std::move(removals_.back());
    removals_.pop_back();
    int reference = -1;
    for (Removed& removed : removal) {
        const std::string label = removed.strain.label;
        const int index = std::min(removed.index, set_.Size());
        if (!Take(std::move(removed.strain), index, removed.look, label, message.text,
                  message.warning)) {
            continue;
        }
        if (restored && *restored < 0) *restored = index;
        if (removed.reference) reference = index;
    }
    if (reference >= 0) set_.SetReference(reference);
    Refresh();
    return message;
}

int CompareStrainsLogic::Move(int index, int by) {
    const int to = index + by;
    if (index < 0 || index >= set_.Size() || to < 0 || to >= set_.Size()) return index;
    set_.Move(index, to);
    std::swap(looks_[index], looks_[to]);
    Refresh();
    return to;
}

void CompareStrainsLogic::SetReference(int index) {
    if (index == set_.ReferenceIndex()) return;
    set_.SetReference(index);
    Refresh();
}

CompareMessage CompareStrainsLogic::SetLabel(int index, std::string_view typed) {
    CompareMessage message;
    if (index < 0 || index >= set_.Size()) return message;
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    const std::string& before = set_.Strains()[index].label;
    if (typed.empty()) {
        message = {"A dataset needs a name: " + QuotedName(before) + " keeps its name.", true};
        return message;
    }
    const std::string label = UniqueLabel(typed, index);
    if (label != typed) {
        message.text = "The dataset is named " + QuotedName(label) + ", as " + QuotedName(typed) +
                       " already names another dataset.";
    }
    if (label == before) return message;
    set_.SetLabel(index, label);
    Refresh();
    return message;
}

std::string CompareStrainsLogic::SetLevels(std::string_view text) {
    const std::vector<double> before = set_.Levels();
    const LethalLevels parsed = set_.SetLevels(text);
    if (parsed.Ok() && set_.Levels() != before) Refresh();
    return LethalLevelsProblemText(parsed);
}

std::string CompareStrainsLogic::LevelsText() const {
    return LethalLevelsText(set_.Levels());
}

std::string CompareStrainsLogic::SetFit(ResponseModel model, CompareFit fit) {
    FitChoice choice = FitChoiceOf(model, fit);
    choice.heterogeneity = set_.Choice().heterogeneity;
    choice.limits = set_.Choice().limits;
    if (choice == set_.Choice()) return "";
    const FitStatus problem = set_.SetFitChoice(choice);
    if (problem.Ok()) Refresh();
    return FitStatusText(problem);
}

std::string CompareStrainsLogic::SetConventions(ApplyHeterogeneity heterogeneity, LimitsMethod limits) {
    FitChoice choice = set_.Choice();
    choice.heterogeneity = heterogeneity;
    choice.limits = limits;
    if (choice == set_.Choice()) return "";
    const FitStatus problem = set_.SetFitChoice(choice);
    if (problem.Ok()) Refresh();
    return FitStatusText(problem);
}

void CompareStrainsLogic::SetMeasure(DoseMeasure measure) {
    if (measure == measure_) return;
    measure_ = measure;
    Refresh();
}

std::string CompareStrainsLogic::LevelsCaption() const {
    return ::LevelsCaption(measure_);
}

CompareStrainsLogic::SynergistChoices CompareStrainsLogic::SynergistChoicesOf(int index) const {
    SynergistChoices choices;
    if (index < 0 || index >= set_.Size()) return choices;
    choices.names.push_back("none");
    choices.datasets.push_back(-1);
    const int without = set_.WithoutSynergist(index);
    for (int i = 0; i < set_.Size(); ++i) {
        if (i == index) continue;
        if (i == without) choices.chosen = static_cast<int>(choices.names.size());
        choices.names.push_back("with synergist of " + QuotedName(set_.Strains()[i].label));
        choices.datasets.push_back(i);
    }
    return choices;
}

void CompareStrainsLogic::SetWithoutSynergist(int with, int without) {
    if (with < 0 || with >= set_.Size() || set_.WithoutSynergist(with) == without) return;
    set_.SetWithoutSynergist(with, without);
    Refresh();
}

std::string CompareStrainsLogic::LimitsComparison(int index) const {
    if (index < 0) index = set_.ReferenceIndex();
    if (index < 0 || index >= set_.Size()) return "";
    const Strain& strain = set_.Strains()[index];
    return LimitsComparisonText(strain.dataset, strain.label, set_.Choice(), set_.Levels(), measure_);
}

CompareFit CompareStrainsLogic::Fit() const {
    const FitChoice& choice = set_.Choice();
    // The method is tested first, so a classic choice reads as Classic whatever its natural
    // mortality says.
    if (choice.method == FitMethod::Classic) return CompareFit::Classic;
    return choice.natural == NaturalMortality::Estimated ? CompareFit::MaximumLikelihoodNatural
                                                         : CompareFit::MaximumLikelihood;
}

CompareButtons CompareStrainsLogic::Buttons(bool mainRunCurrent, int selected) const {
    CompareButtons buttons;
    const bool room = set_.Size() < kMaxStrains;
    const bool chosen = selected >= 0 && selected < set_.Size();
    buttons.addFiles = room;
    buttons.addMainData = room && mainRunCurrent;
    buttons.remove = chosen;
    buttons.removeAll = set_.Size() >= 1;
    buttons.undo = CanUndo();
    buttons.moveUp = chosen && selected > 0;
    buttons.moveDown = chosen && selected + 1 < set_.Size();
    buttons.reference = set_.Size() >= 2;
    buttons.chartView = set_.Size() >= 1;
    buttons.save = set_.Size() >= 1;
    buttons.addTable = room;
    buttons.saveWorkbook = set_.Size() >= 1;
    buttons.saveDataFile = chosen && DataFileProblem(selected).empty();
    return buttons;
}

CompareAddTips CompareStrainsLogic::AddTips(const MainWindowSession& session) const {
    CompareAddTips tips;
    if (set_.Size() >= kMaxStrains) {
        const std::string full = "A comparison takes at most " + std::to_string(kMaxStrains) +
                                 " datasets: remove one to add another.";
        tips.addFiles = tips.addMainData = full;
        tips.status = "The comparison holds " + std::to_string(kMaxStrains) +
                      " datasets, the most it takes: remove one to add another.";
        return tips;
    }
    tips.addFiles = "Read one or more data files, each a dataset of the comparison (Ctrl+O)";
    if (session.Shown().current && session.LastRun()) {
        tips.addMainData =
            "Add the data of the main window's Run as " + QuotedName(MainRunLabel(session));
    } else if (session.LastRun()) {
        tips.addMainData =
            "The main window's data have changed since its last Run: Run them "
            "there first to add them.";
    } else {
        tips.addMainData =
            "The main window has no completed Run yet: Run its data there first "
            "to add them.";
    }
    return tips;
}

void CompareStrainsLogic::UseFolderOf(std::string_view path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) folder_ = folder.string();
}

std::string CompareStrainsLogic::SuggestedPath(std::string_view name) const {
    if (folder_.empty()) return std::string(name);
    return (std::filesystem::path(folder_) / name).string();
}

std::string CompareStrainsLogic::ReportText() const {
    return WithCrLf(StrainReportText(set_, rows_, tests_, {.measure = measure_, .stated = true}));
}

std::string CompareStrainsLogic::TableCsv() const {
    return StrainTableCsv(rows_, {.measure = measure_, .stated = true});
}

std::string CompareStrainsLogic::PrintHtml(std::string_view chartImage) const {
    std::string html =
        "<html><head><title>Comparison of strains</title></head><body>\n"
        "<h2>Comparison of strains</h2>\n<p>";
    for (char c : Html(StrainReportHeading(set_, {.measure = measure_, .stated = true}))) {
        if (c == '\n') {
            html += "<br>";
        }
        html += c;
    }
    html += "</p>\n";
    html += "<h3>Lines</h3>\n" + PrintedBlock(table_, 0, table_.lineColumns);
    for (std::size_t first = table_.lineColumns; first < table_.header.size();
         first += table_.levelColumns) {
        html += "<h3>" + Html(table_.header[first]) + "</h3>\n" +
                PrintedBlock(table_, first, std::min(first + table_.levelColumns, table_.header.size()));
    }
    html += "<h3>Tests</h3>\n<pre style=\"white-space: pre-wrap\">" + Html(testsText_) + "</pre>\n";
    if (!chartImage.empty() && set_.Size() > 0) {
        html += "<h3>Chart</h3>\n<p><img src=\"" + Html(chartImage) + "\"></p>\n";
    }
    return html + "</body></html>\n";
}

InputFiles CompareStrainsLogic::DataFiles() const {
    InputFiles files("a data file of this comparison");
    for (const Strain& strain : set_.Strains()) files.Add(strain.dataset.source);
    return files;
}

std::string CompareStrainsLogic::Save(const CompareSavePaths& paths) const {
    const InputFiles dataFiles = DataFiles();
    FileSetWriter writer;
    writer.SetInputFiles(&dataFiles);
    writer.Add(paths.report, ReportText());
    writer.Add(paths.table, TableCsv());
    return writer.Commit();
}

std::vector<ResultSheet> CompareStrainsLogic::WorkbookSheets() const {
    ComparisonResults results = ResultsOfSet(set_, tests_);
    results.measure = measure_;
    return ResultSheets(results);
}

std::string CompareStrainsLogic::SaveWorkbook(const std::string& path, bool csvFiles) const {
    const InputFiles dataFiles = DataFiles();
    return SaveResultSheets(path, WorkbookSheets(), csvFiles, &dataFiles);
}

std::string CompareStrainsLogic::DataFileProblem(int index) const {
    if (index < 0 || index >= set_.Size()) return "No dataset is selected.";
    const Dataset& dataset = set_.Strains()[static_cast<std::size_t>(index)].dataset;
    if (static_cast<int>(dataset.treated.size()) + 1 <= kMaxFileRows) return "";
    return QuotedName(set_.Strains()[static_cast<std::size_t>(index)].label) + " has " +
           std::to_string(dataset.treated.size()) + " treated rows; a data file holds at most " +
           std::to_string(kMaxFileRows - 1) + ".";
}

std::string CompareStrainsLogic::SaveDataFile(int index, const std::string& path) const {
    if (const std::string problem = DataFileProblem(index); !problem.empty()) return problem;
    const Strain& strain = set_.Strains()[static_cast<std::size_t>(index)];
    const InputFiles dataFiles = DataFiles();
    FileSetWriter writer;
    writer.SetInputFiles(&dataFiles);
    writer.Add(path, BuildDataFile(strain.dataset, strain.label));
    return writer.Commit();
}

std::vector<std::string> CompareStrainsLogic::NotFittedTexts() const {
    std::vector<std::string> texts;
    for (const StrainRow& row : rows_) texts.push_back(FitStatusText(row.status));
    return texts;
}

void CompareStrainsLogic::Refresh() {
    rows_ = MakeStrainTable(set_);
    table_ = StrainTableCells(rows_, set_.Levels(), measure_);
    if (set_.Size() >= 2) {
        tests_ = TestStrains(set_);
        testsText_ = StrainTestsText(set_, tests_, {.measure = measure_, .stated = true});
    } else {
        tests_ = StrainTests{};
        tests_.status.stop = TestStop::FewerThanTwoDatasets;
        testsText_ = set_.Size() == 0 ? "Add two or more datasets to test whether their lines differ.\n"
                                      : "Add another dataset to test whether the lines differ.\n" +
                                            StrainReplicatesText(set_);
    }
}
