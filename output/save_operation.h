#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/model_fit.h"
#include "output/input_files.h"

class ReplacedFileRelease;

// The clock texts written into the files of one save.
struct SaveClock {
    std::string shortDate;        // the report's "   Date : " line
    std::string timeOfDay;        // the report's "   Time : " line
    std::string generalDateTime;  // third line of the normal-curve files
};

// The clock texts of now, in the system's date and time forms.
SaveClock SystemClockTexts();

// The clock texts of a moment (seconds since the epoch), in local time.
SaveClock ClockTextsAt(std::time_t seconds);

// Which output files a save writes. The windows write them all; probit-batch
// --only names some. The data file of typed-in data is written whatever the
// choice, as the record of what was typed.
struct OutputFileChoice {
    bool report = true;         // -0_output.txt
    bool figureData = true;     // -1_fig.txt
    bool probitCurves = true;   // -2_Normal density-Probit.txt
    bool logDoseCurves = true;  // -3_Normal density-LogDoseTested.txt
};

// What the windows (or probit-batch) hand to a save. For data read from a file
// the title is the file's description and the files go beside the data file,
// unless a file name is chosen (when that folder cannot be written). For
// typed-in data the title and the name come from the window's dialogs.
struct SaveRequest {
    // The description that heads the files: the data file's for its rows; for
    // typed-in data the description box's text (empty when cancelled).
    std::string projectTitle;
    // The data file whose rows the window analyses; empty for typed-in data.
    std::string dataFilePath;
    std::string chosenFileName;  // the save dialog's full path; empty when cancelled
    SaveClock clock;
    // The data files no output file may be written over: those of a whole
    // probit-batch call, or those the main window holds (DataFileOf); when
    // none are given, the data file of dataFilePath.
    const InputFiles* dataFiles = nullptr;
};

// Typed-in data need the description box and the save dialog; file data neither.
inline bool TypedData(const SaveRequest& request) {
    return request.dataFilePath.empty();
}

// The data file `path` (none when empty) as no save of an analysis writes
// over it: the one the data of its results were read from
// (`ofTheseResults`), or, for typed data, the data file read last (typed data
// are often a data file's rows, edited).
InputFiles DataFileOf(const std::string& path, bool ofTheseResults);

enum class SaveStatus {
    Saved,      // every file was written
    Cancelled,  // no file name was chosen: nothing written, nothing to say
    NotRun,     // no completed Run: nothing written
    Failed,     // a file could not be written: the message names it and the reason
};

struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    std::string messageTitle;  // "Task completed" when saved
    std::string message;       // "File saved. Congratulation!" (plus notes) when saved
    std::string reportPath;    // stem + "-0_output.txt", shown in the main window's output-file box
    // The path the files' names begin with (OutputStemOf); for typed-in data
    // the name the window keeps for its output.
    std::string stem;
    std::vector<std::string> writtenFiles;
    std::vector<std::string> notes;  // files left out of this save, and why
    // Failed because the folder of the output files cannot be written (such as
    // the installed examples' folder): nothing was written, another folder may do.
    bool folderNotWritable = false;
};

// Writes the report, the figure-data file, the data file (typed-in data only)
// and the two normal-curve files of a completed Run, `dataset` and its fit
// `run`, or those of them the request chooses; the others are neither built
// nor touched. Each file is written whole under a temporary name beside its
// target and then renamed over it, so an existing file is either replaced
// whole or left as it was. A fit that gave no line (no Run yet) writes
// nothing: NotRun.
SaveResult SaveOutput(const Dataset& dataset, const ModelFit& run, const SaveRequest& request);
// The files it replaces are let go through `release` when one is given (see
// ReplacedFileRelease), or at once.
SaveResult SaveOutput(const Dataset& dataset, const ModelFit& run, const SaveRequest& request,
                      const OutputFileChoice& choice, ReplacedFileRelease* release = nullptr);
