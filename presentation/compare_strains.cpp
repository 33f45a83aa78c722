#include "presentation/compare_strains.h"

#include <algorithm>
#include <cctype>

#include "core/model_fit.h"
#include "core/probit_fit.h"

#include "input/analysed_file.h"
#include "output/file_set_writer.h"

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    }
    return true;
}

// The file's own name has an ending such as ".dat" (a dot that is not its first character).
bool HasEnding(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

}  // namespace

const std::vector<std::string>& CompareModelChoices() {
    static const std::vector<std::string> choices = {
        ResponseModelName(ResponseModel::Probit), ResponseModelName(ResponseModel::Logit),
        ResponseModelName(ResponseModel::ComplementaryLogLog)};
    return choices;
}

const std::vector<std::string>& CompareFitChoices() {
    static const std::vector<std::string> choices = {
        "classic", "maximum likelihood", "maximum likelihood, natural mortality estimated"};
    return choices;
}

FitChoice FitChoiceOf(ResponseModel model, CompareFit fit) {
    FitChoice choice;
    choice.model = model;
    choice.method = fit == CompareFit::Classic ? FitMethod::Classic : FitMethod::MaximumLikelihood;
    choice.natural = fit == CompareFit::MaximumLikelihoodNatural ? NaturalMortality::Estimated
                                                                 : NaturalMortality::Fixed;
    return choice;
}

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

CompareStrainsLogic::CompareStrainsLogic() { Refresh(); }

void CompareStrainsLogic::GiveLooks(int before) {
    looks_.resize(static_cast<std::size_t>(before));
    while (static_cast<int>(looks_.size()) < set_.Size()) {
        int look = 0;
        while (std::find(looks_.begin(), looks_.end(), look) != looks_.end()) ++look;
        looks_.push_back(look);
    }
}

std::string CompareStrainsLogic::AddFiles(const std::vector<std::string>& paths) {
    const int before = set_.Size();
    std::string message;
    const auto say = [&message](const std::string& line) {
        if (!message.empty()) message += "\n";
        message += line;
    };
    for (const std::string& path : paths) {
        AnalysedFile file = AnalyseDataFile(path);
        if (!file.Ok()) {
            say(file.problem);
            continue;
        }
        const std::string problem =
            set_.Add({DefaultStrainLabel(file.state.dataTitle, file.path), file.path,
                      std::move(file.state)});
        if (!problem.empty()) {
            say(problem);
        } else if (!file.warning.empty()) {
            say(path + ": " + file.warning);
        }
    }
    GiveLooks(before);
    Refresh();
    return message;
}

std::string CompareStrainsLogic::AddRun(const AnalysisState& run) {
    const int before = set_.Size();
    if (!run.runCompleted) {
        const std::string problem = set_.Add({kMainWindowRunLabel, "", run});
        Refresh();
        return problem;
    }
    // The rows the Run was given, analysed anew: the main window's record
    // may since hold the rows of a data file read after the Run, which the
    // fits other than the Run's own would otherwise take for its data.
    std::vector<DoseRow> rows;
    for (int i = 0; i < run.datasetRowCount; ++i) {
        rows.push_back({run.datasetDose[i], run.datasetSampleSize[i], run.datasetDeadCount[i]});
    }
    AnalysisState fresh;
    RunAnalysis(fresh, rows, static_cast<double>(rows.size()));
    // The data file last read is the Run's when its rows are the Run's.
    const std::vector<DoseRow> fileRows = FileRows(run);
    const bool fromFile =
        !run.dataFilePath.empty() && fileRows.size() == rows.size() &&
        std::equal(rows.begin(), rows.end(), fileRows.begin(), [](const DoseRow& a, const DoseRow& b) {
            return a.dose == b.dose && a.sampleSize == b.sampleSize && a.deadCount == b.deadCount;
        });
    std::string label = kMainWindowRunLabel;
    std::string path;
    if (fromFile) {
        path = run.dataFilePath;
        label = DefaultStrainLabel(run.dataTitle, path);
        fresh.dataTitle = run.dataTitle;
        fresh.dataFilePath = path;
    } else if (!run.dataFromFile) {
        label = DefaultStrainLabel("", "");
    }
    const std::string problem = set_.Add({label, path, fresh.runCompleted ? fresh : run});
    GiveLooks(before);
    Refresh();
    return problem;
}

void CompareStrainsLogic::Remove(int index) {
    if (index < 0 || index >= set_.Size()) return;
    set_.Remove(index);
    looks_.erase(looks_.begin() + index);
    Refresh();
}

void CompareStrainsLogic::SetReference(int index) {
    if (index == set_.ReferenceIndex()) return;
    set_.SetReference(index);
    Refresh();
}

void CompareStrainsLogic::SetLabel(int index, std::string label) {
    if (index < 0 || index >= set_.Size() || set_.Strains()[index].label == label) return;
    set_.SetLabel(index, std::move(label));
    Refresh();
}

std::string CompareStrainsLogic::SetLevels(std::string_view text) {
    const std::vector<double> before = set_.Levels();
    const std::string problem = set_.SetLevels(text);
    if (problem.empty() && set_.Levels() != before) Refresh();
    return problem;
}

std::string CompareStrainsLogic::LevelsText() const { return LethalLevelsText(set_.Levels()); }

std::string CompareStrainsLogic::SetFit(ResponseModel model, CompareFit fit) {
    const FitChoice choice = FitChoiceOf(model, fit);
    if (choice == set_.Choice()) return "";
    const std::string problem = set_.SetFitChoice(choice);
    if (problem.empty()) Refresh();
    return problem;
}

CompareFit CompareStrainsLogic::Fit() const {
    const FitChoice& choice = set_.Choice();
    if (choice.method == FitMethod::Classic) return CompareFit::Classic;
    return choice.natural == NaturalMortality::Estimated ? CompareFit::MaximumLikelihoodNatural
                                                         : CompareFit::MaximumLikelihood;
}

CompareButtons CompareStrainsLogic::Buttons(bool mainRunCompleted, int selected) const {
    CompareButtons buttons;
    const bool room = set_.Size() < kMaxStrains;
    buttons.addFiles = room;
    buttons.addMainData = room && mainRunCompleted;
    buttons.remove = selected >= 0 && selected < set_.Size();
    buttons.reference = set_.Size() >= 2;
    buttons.chartView = set_.Size() >= 1;
    buttons.save = set_.Size() >= 1;
    return buttons;
}

std::string CompareStrainsLogic::ReportText() const {
    return StrainReportText(set_, rows_, tests_);
}

std::string CompareStrainsLogic::TableCsv() const { return StrainTableCsv(rows_); }

InputFiles CompareStrainsLogic::DataFiles() const {
    InputFiles files("a data file of this comparison");
    for (const Strain& strain : set_.Strains()) files.Add(strain.filePath);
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

void CompareStrainsLogic::Refresh() {
    rows_ = MakeStrainTable(set_);
    table_ = StrainTableCells(rows_, set_.Levels());
    if (set_.Size() >= 2) {
        tests_ = TestStrains(set_);
        testsText_ = StrainTestsText(set_, tests_);
    } else {
        tests_ = StrainTests{};
        tests_.problem = "The tests need two or more datasets.";
        testsText_ = set_.Size() == 0
                         ? "Add two or more datasets to test whether their lines differ.\n"
                         : "Add another dataset to test whether the lines differ.\n";
    }
}
