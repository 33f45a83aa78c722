#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/analysis_state.h"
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
// typed-in data both fields come from the window's dialogs.
struct SaveRequest {
    std::string projectTitle;    // the description box's text (empty when cancelled)
    std::string chosenFileName;  // the save dialog's full path; empty when cancelled
    SaveClock clock;
    // The data files no output file may be written over: those of a whole
    // probit-batch call; when none are given, the state's own (DataFileOf).
    const InputFiles* dataFiles = nullptr;
};

// The data file of an analysis, which no save of its results writes over:
// the one its data were read from, or, for typed data, the data file read
// last (typed data are often a data file's rows, edited). None when no data
// file was read.
InputFiles DataFileOf(const AnalysisState& state);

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
    std::string reportPath;    // fileStem + "-0_output.txt", shown in the main window's output-file box
    std::vector<std::string> writtenFiles;
    std::vector<std::string> notes;  // files left out of this save, and why
    // Failed because the folder of the output files cannot be written (such as
    // the installed examples' folder): nothing was written, another folder may do.
    bool folderNotWritable = false;
};

// Typed-in data need the description box and the save dialog; file data neither.
bool SaveNeedsDialogs(const AnalysisState& state);

// Writes the report, the figure-data file, the data file (typed-in data only)
// and the two normal-curve files of the last completed Run, or those of them
// the request chooses; the others are neither built nor touched. Each file is
// written whole under a temporary name beside its target and then renamed over
// it, so an existing file is either replaced whole or left as it was. Sets
// fileStem for typed-in data.
SaveResult SaveOutput(AnalysisState& state, const SaveRequest& request);
// The files it replaces are let go through `release` when one is given (see
// ReplacedFileRelease), or at once.
SaveResult SaveOutput(AnalysisState& state, const SaveRequest& request, const OutputFileChoice& choice,
                      ReplacedFileRelease* release = nullptr);
