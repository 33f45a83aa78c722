#pragma once

#include <optional>
#include <string>

#include "core/dataset.h"
#include "core/fit_status.h"
#include "core/model_fit.h"
#include "output/input_files.h"
#include "output/save_operation.h"

// The last completed Run: the dataset it was given and its fit (FitModel with
// the Run's choice).
struct CompletedRun {
    Dataset dataset;
    ModelFit fit;
};

// What the main window tells the other windows about its last Run.
struct MainWindowRun {
    // The results it shows belong to the data it shows: a Run completed, and
    // neither an edit nor a data file read since.
    bool current = false;
    // The description typed for these typed data when their output was
    // saved; empty when none was given, and for the rows of a data file.
    std::string typedDescription;
};

// The main window's session: the data file read last, whether Run analyses
// its rows or the rows typed into the grid, the last completed Run and the
// name of its output files. The main window's presenter owns it (the main
// window, or the web page's binding); the other windows see it through the
// program's windows. Only a completed Run changes the last Run, in one step,
// so that no window ever shows a mix of two analyses.
class MainWindowSession {
public:
    // The data file read last: its rows, description and path; none before the first.
    const std::optional<Dataset>& DataFile() const { return dataFile_; }
    // Run analyses the rows of the data file read last, not the typed rows:
    // from a data file read until a hand edit of the data.
    bool FileDataLoaded() const { return fileDataLoaded_; }
    // The last completed Run; none before the first.
    const std::optional<CompletedRun>& LastRun() const { return lastRun_; }
    // The last completed Run's fit, or before the first a fit of no data,
    // which has no line: what the charts, the converters and a save are
    // given, whether or not a Run completed.
    const ModelFit& RunFit() const;
    // The dataset of the last completed Run; an empty one before the first.
    const Dataset& RunDataset() const;
    // The path the output files' names begin with: the stem of the data file
    // read last (FileStemOf), or, for typed data, the name the last save of
    // them was given; empty before either.
    const std::string& OutputStem() const { return outputStem_; }
    // What the main window says of its last Run; the window sets it as its
    // buttons change.
    MainWindowRun& Shown() { return shown_; }
    const MainWindowRun& Shown() const { return shown_; }

    // The data file no save or picture of the session's results may be
    // written over: the data file read last, the file of these results while
    // its rows are analysed (DataFileOf). None before a file is read.
    InputFiles DataFiles() const;
    // Typed-in data need the description box and the save dialog; the rows of
    // a data file neither.
    bool SaveNeedsDialogs() const { return !fileDataLoaded_; }
    // The save of the last Run: the rows of a data file titled by its
    // description and beside it (`typedTitle` ignored), unless a name is
    // chosen; typed data under the description and the name the dialogs
    // gave. The data files and the clock are the caller's.
    SaveRequest SaveRequestFor(const std::string& typedTitle, const std::string& chosenFileName) const;

    // A data file was read: Run now analyses its rows, and the output files
    // take its stem.
    void TakeDataFile(Dataset dataset);
    // A hand edit of the data: Run now analyses the typed rows. True when it
    // analysed a data file's rows until now.
    bool ReturnToTypedData();
    // The Run on a dataset: FitModel with the Run's choice, which becomes the
    // last Run when it completes; otherwise the session is unchanged. Gives
    // the Run's own status (Ok when completed).
    FitStatus Run(const Dataset& dataset);
    // The last Run's output was saved under `stem`: for typed data the
    // session keeps it as the name of their output, and the description typed
    // for them.
    void SavedAs(const std::string& stem, const std::string& typedDescription);

private:
    std::optional<Dataset> dataFile_;
    bool fileDataLoaded_ = false;
    std::optional<CompletedRun> lastRun_;
    std::string outputStem_;
    MainWindowRun shown_;
};
