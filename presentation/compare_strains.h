#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_state.h"
#include "core/model_fit.h"
#include "core/strain_set.h"
#include "core/strain_table.h"
#include "core/strain_tests.h"
#include "output/input_files.h"
#include "output/strain_report.h"

// What the window "Compare strains" shows and does, without Qt: the datasets
// of the comparison, the reference, the levels, the model and fit, the table
// and the tests as texts, which buttons can be pressed, and the save of the
// report and the table. The window only passes on what the user did and
// shows what this gives.

inline constexpr const char* kMainWindowRunLabel = "Data of the main window's last Run";

// The fits the window offers, in the order of its box "Fit".
enum class CompareFit {
    Classic,                    // the Run's own fit
    MaximumLikelihood,          // to convergence, the control's mortality held fixed
    MaximumLikelihoodNatural,   // the natural mortality estimated with the line
};

// The words of the boxes "Model" and "Fit", in the order of their choices.
const std::vector<std::string>& CompareModelChoices();
const std::vector<std::string>& CompareFitChoices();
FitChoice FitChoiceOf(ResponseModel model, CompareFit fit);

// Which controls can be used now.
struct CompareButtons {
    bool addFiles = true;     // fewer than the most datasets
    bool addMainData = false;  // the main window has a completed Run, and there is room
    bool remove = false;      // a dataset is selected
    bool reference = false;   // two or more datasets to choose from
    bool chartView = false;   // a dataset to draw
    bool save = false;        // a dataset to report

    bool operator==(const CompareButtons&) const = default;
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

    // Reads and Runs each file as "File" does. Files the reader refuses, whose
    // Run stops, or that find no room are left out; the others are added. Gives
    // one message naming each file left out and why (and any file read with
    // rows left out), or an empty text when every file went in whole.
    std::string AddFiles(const std::vector<std::string>& paths);

    // The dataset of the main window's last completed Run, typed or read:
    // named by its data file when the file last read holds the Run's rows,
    // "Typed data" for typed rows, and kMainWindowRunLabel when the rows of
    // another file have been read since the Run.
    std::string AddRun(const AnalysisState& run);

    void Remove(int index);
    void SetReference(int index);
    void SetLabel(int index, std::string label);

    // Levels from what the user typed. A bad entry gives the message naming
    // it and the last good levels stay; LevelsText() then gives them back.
    std::string SetLevels(std::string_view text);
    std::string LevelsText() const;

    // The model and fit of every dataset's line and of the tests; gives why
    // when the choice cannot be fitted (it then stays as it was).
    std::string SetFit(ResponseModel model, CompareFit fit);
    ResponseModel Model() const { return set_.Choice().model; }
    CompareFit Fit() const;

    const StrainSet& Set() const { return set_; }
    // Each dataset's number for its colour and marker on the chart: the
    // smallest that no other dataset has, kept while the dataset stays, so
    // that removing one dataset does not repaint the others.
    const std::vector<int>& Looks() const { return looks_; }
    const std::vector<StrainRow>& Rows() const { return rows_; }
    // The cells of the table "Strains".
    const StrainTableTexts& Table() const { return table_; }
    // What the area "Tests" shows.
    const std::string& TestsText() const { return testsText_; }

    // `selected` is the dataset selected in the table, or -1.
    CompareButtons Buttons(bool mainRunCompleted, int selected) const;

    // The readable report and the CSV table, as "Save..." writes them.
    std::string ReportText() const;
    std::string TableCsv() const;

    // Writes both files whole or neither; an empty text when written, else
    // why not, naming the file. Neither is written over a data file of the
    // datasets.
    std::string Save(const CompareSavePaths& paths) const;

    // The data files the datasets were read from, which no save of the
    // comparison writes over.
    InputFiles DataFiles() const;

private:
    // Fits and tests everything anew after any change.
    void Refresh();

    // Gives the datasets added since the set had `before` their looks.
    void GiveLooks(int before);

    StrainSet set_;
    std::vector<int> looks_;
    std::vector<StrainRow> rows_;
    StrainTests tests_;
    StrainTableTexts table_;
    std::string testsText_;
};
