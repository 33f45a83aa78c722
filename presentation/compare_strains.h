#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model_fit.h"
#include "core/strain_set.h"
#include "core/strain_table.h"
#include "core/strain_tests.h"
#include "output/input_files.h"
#include "output/result_workbook.h"
#include "output/strain_report.h"
#include "presentation/main_window_logic.h"
#include "presentation/table_import.h"

// What the window "Compare strains" shows and does, without Qt: the datasets
// of the comparison, the reference, the levels, the model and fit, the table
// and the tests as texts, which buttons can be pressed and why not, the
// removals that can be undone, and the save and print of the report and the
// table. The window only passes on what the user did and shows what this gives.

inline constexpr const char* kMainWindowRunLabel = "Data of the main window's last Run";

// The fits the window offers, in the order of its box "Fit".
enum class CompareFit {
    Classic,                   // the Run's own fit
    MaximumLikelihood,         // to convergence, the control's mortality held fixed
    MaximumLikelihoodNatural,  // the natural mortality estimated with the line
};

// The words of the boxes "Model" and "Fit", in the order of their choices.
const std::vector<std::string>& CompareModelChoices();
const std::vector<std::string>& CompareFitChoices();
FitChoice FitChoiceOf(ResponseModel model, CompareFit fit);

// Which controls can be used now.
struct CompareButtons {
    bool addFiles = true;       // fewer than the most datasets
    bool addMainData = false;   // the main window shows a completed Run of its data, and there is room
    bool remove = false;        // a dataset is selected
    bool removeAll = false;     // a dataset to remove
    bool undo = false;          // a removal to undo
    bool moveUp = false;        // the selected dataset is not the first
    bool moveDown = false;      // the selected dataset is not the last
    bool reference = false;     // two or more datasets to choose from
    bool chartView = false;     // a dataset to draw
    bool save = false;          // a dataset to report
    bool addTable = true;       // fewer than the most datasets
    bool saveWorkbook = false;  // a dataset to report
    bool saveDataFile = false;  // the selected dataset fits a data file (a control and 20 treated rows)

    bool operator==(const CompareButtons&) const = default;
};

// The tooltips of the two add buttons, which say why a button cannot be used,
// and what the status line says about them (empty when nothing).
struct CompareAddTips {
    std::string addFiles;
    std::string addMainData;
    std::string status;
};

// What a change of the datasets has to say: nothing (an empty text), notes
// such as a label made unique, or a refusal (`warning`).
struct CompareMessage {
    std::string text;
    bool warning = false;

    bool Empty() const { return text.empty(); }
};

// The two files "Save..." writes from the name the user chose: the report
// (the name, ".txt" added when it has no ending of its own) and the table
// beside it with the ending ".csv". A chosen name ending in ".csv" names the
// table, and the report takes ".txt" in its place.
struct CompareSavePaths {
    std::string report;
    std::string table;
};
CompareSavePaths CompareSavePathsOf(std::string_view chosen);

class CompareStrainsLogic {
public:
    CompareStrainsLogic();

    // Reads and Runs each file as "File" does. A file the reader refuses,
    // whose rows are not a dataset, whose rows are those of a dataset already
    // compared, or that finds no room is left out, named by its file name; the
    // others are added, also those whose Run stopped (which only the
    // maximum-likelihood fits fit), a label that another dataset has made
    // unique with " (2)" (or the next free number). The message names each
    // file left out and why, each label made unique, each file added though
    // its Run stopped, and any file read with rows left out.
    CompareMessage AddFiles(const std::vector<std::string>& paths);

    // The label the main window's last Run takes: the data file's description
    // (its name when the description is empty) when the Run analysed the rows
    // of the file last read; for typed data the description given when their
    // output was saved, or "Typed data"; kMainWindowRunLabel when the rows of
    // another file have been read since the Run.
    static std::string MainRunLabel(const MainWindowSession& session);
    // Adds the dataset of the main window's last completed Run, typed or read,
    // under MainRunLabel, when the main window still shows its results;
    // refused as AddFiles refuses a file.
    CompareMessage AddRun(const MainWindowSession& session);

    // Adds the datasets of a table (TableImportLogic::Read), each refused as
    // AddFiles refuses a file; `table` names the table in the message. A
    // dataset whose insecticide names a synergist ("Deltamethrin + PBO") is
    // marked "with synergist" of its population's insecticide alone.
    CompareMessage AddStrains(std::vector<Strain> strains, const std::string& table);
    // How many more datasets the comparison takes.
    int Room() const { return kMaxStrains - set_.Size(); }
    // The column mappings of tables read, by their header names; kept for
    // the next table of the same header, and by the window from one run of
    // the program to the next.
    const MappingMemory& TableColumns() const { return tableColumns_; }
    void SetTableColumns(MappingMemory memory) { tableColumns_ = std::move(memory); }

    // Removes one dataset, or all; each removal can be undone, the last first.
    void Remove(int index);
    void RemoveAll();
    // The question to ask before Remove(index) or RemoveAll(), or an empty text
    // when none is needed: removing the reference makes another dataset the
    // reference of every ratio.
    std::string RemoveQuestion(int index) const;
    std::string RemoveAllQuestion() const;
    // Puts back the datasets of the last removal at their places (the
    // reference the reference again); a dataset that would now be a duplicate
    // or find no room stays out, and the message says so. Gives the index of
    // the first dataset put back in `restored`, or -1.
    CompareMessage UndoRemove(int* restored = nullptr);
    bool CanUndo() const { return !removals_.empty(); }

    // Moves the dataset at `index` one place up (-1) or down (+1); gives its new index.
    int Move(int index, int by);

    void SetReference(int index);
    // Renames a dataset; the reference's mark is the table's, not part of the
    // name. An empty name is refused (the name stays); a name another dataset
    // has is made unique, and the message says so.
    CompareMessage SetLabel(int index, std::string_view label);

    // Levels from what the user typed. A bad entry gives the message naming
    // it and the last good levels stay; LevelsText() then gives them back.
    std::string SetLevels(std::string_view text);
    std::string LevelsText() const;

    // The model and fit of every dataset's line and of the tests; gives why
    // when the choice cannot be fitted (it then stays as it was). The
    // conventions stay as they are.
    std::string SetFit(ResponseModel model, CompareFit fit);
    ResponseModel Model() const { return set_.Choice().model; }
    CompareFit Fit() const;

    // The conventions of every line's limits, its ratios and the tests: when
    // the heterogeneity factor applies and how the limits of the lethal
    // doses are found; gives why when the fit cannot take them (profile
    // likelihood needs a maximum-likelihood fit), which leaves them as they
    // were. And the measure of the dose axis, whose words every text takes.
    std::string SetConventions(ApplyHeterogeneity heterogeneity, LimitsMethod limits);
    void SetMeasure(DoseMeasure measure);
    ApplyHeterogeneity Heterogeneity() const { return set_.Choice().heterogeneity; }
    LimitsMethod Limits() const { return set_.Choice().limits; }
    DoseMeasure Measure() const { return measure_; }
    // The caption of the box of the levels: "LD levels (%):" in the words of the measure.
    std::string LevelsCaption() const;

    // The box "Synergist" of a dataset: "none", then "with synergist of"
    // each other dataset (its label quoted), and the dataset each choice
    // stands for (-1 for none); `chosen` the one that stands now. Empty for
    // an index out of range.
    struct SynergistChoices {
        std::vector<std::string> names;
        std::vector<int> datasets;
        int chosen = 0;
    };
    SynergistChoices SynergistChoicesOf(int index) const;
    // Marks the dataset `with` as tested with a synergist of the dataset
    // `without` (-1: none).
    void SetWithoutSynergist(int with, int without);

    // The view "Limits compared" of a dataset (the reference when `index` is
    // -1): its lethal doses at the set's levels with their limits by each
    // method and by each rule (LimitsComparisonText); an empty text without
    // a dataset.
    std::string LimitsComparison(int index) const;

    const StrainSet& Set() const { return set_; }
    // Each dataset's number for its colour and marker on the chart: the
    // smallest that no other dataset has, kept while the dataset stays (also
    // when it moves), so that removing one dataset does not repaint the others.
    const std::vector<int>& Looks() const { return looks_; }
    const std::vector<StrainRow>& Rows() const { return rows_; }
    // Why each row's line was not fitted, in words; empty for a fitted one.
    std::vector<std::string> NotFittedTexts() const;
    // The cells of the table "Strains", in the words of the measure.
    const StrainTableTexts& Table() const { return table_; }
    // What the area "Tests" shows.
    const std::string& TestsText() const { return testsText_; }

    // `selected` is the dataset selected in the table, or -1.
    CompareButtons Buttons(bool mainRunCurrent, int selected) const;
    CompareAddTips AddTips(const MainWindowSession& session) const;

    // The folder file dialogs start in: that of the last file chosen in any of
    // them (empty until one is), and a path there with a name to offer.
    void UseFolderOf(std::string_view path);
    const std::string& Folder() const { return folder_; }
    std::string SuggestedPath(std::string_view name) const;

    // The readable report and the CSV table, as "Save..." writes them. The
    // report's lines end with "\r\n", as every text file the program writes.
    // Both state the conventions they were made by.
    std::string ReportText() const;
    std::string TableCsv() const;
    // The report as it is printed, as HTML titled "Comparison of strains":
    // the comparison's heading, the table in full (every digit; the
    // dataset's columns, then each level's, each block headed by the
    // datasets' names), the tests, and the chart, drawn from the image named
    // `chartImage`.
    std::string PrintHtml(std::string_view chartImage) const;

    // Writes both files whole or neither; an empty text when written, else
    // why not, naming the file. Neither is written over a data file of the
    // datasets.
    std::string Save(const CompareSavePaths& paths) const;

    // The data files the datasets were read from, which no save of the
    // comparison writes over.
    InputFiles DataFiles() const;

    // The results as the sheets of a workbook (output/result_workbook.h),
    // and their save: the workbook, and each sheet as CSV beside it when
    // asked, whole or none, never over a data file or table of the datasets.
    std::vector<ResultSheet> WorkbookSheets() const;
    std::string SaveWorkbook(const std::string& path, bool csvFiles) const;
    // A dataset as a data file of the program's format, or why it cannot be
    // one (more than 20 treated rows); an empty text when it can, or was saved.
    std::string DataFileProblem(int index) const;
    std::string SaveDataFile(int index, const std::string& path) const;

private:
    // One dataset taken out by a removal, with its place and look.
    struct Removed {
        int index = 0;
        Strain strain;
        int look = 0;
        bool reference = false;
    };

    // Fits and tests everything anew after any change.
    void Refresh();
    // Adds a dataset at `index` unless it is a duplicate or finds no room,
    // its label made unique; `name` names it in the message. Gives false when
    // it was left out.
    bool Take(Strain strain, int index, int look, const std::string& name, std::string& message,
              bool& warning);
    // The smallest look no dataset has.
    int FreeLook() const;
    std::string UniqueLabel(std::string_view label, int except) const;

    StrainSet set_;
    std::vector<int> looks_;
    std::vector<std::vector<Removed>> removals_;
    std::vector<StrainRow> rows_;
    StrainTests tests_;
    StrainTableTexts table_;
    std::string testsText_;
    std::string folder_;
    DoseMeasure measure_ = DoseMeasure::Dose;
    MappingMemory tableColumns_;
};
