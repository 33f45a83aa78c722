#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fit_status.h"
#include "core/model_fit.h"
#include "input/grid_data.h"
#include "presentation/main_window_session.h"

// The main window's data entry and Run, without the window: the texts it
// shows, what Enter in the number-of-doses box does, which buttons are enabled
// after each event, and a Run on the window's boxes. The window only reads its
// controls, calls these and shows what they return.

// Grid rows of the main window: rows 0..10, of which 0..9 can be typed.
inline constexpr int kGridRowCount = 11;

// The grid at start-up: the built-in example (the rotenone bioassay) in rows
// 0 to 5, the other rows empty.
std::vector<GridRowTexts> StartUpGridRows();

// The text of one box of a grid row.
const std::string& GridCellText(const GridRowTexts& row, DoseRowValue value);
std::string& GridCellText(GridRowTexts& row, DoseRowValue value);

// The step-by-step instructions of the chart area, lines separated by '\n'.
std::string InstructionText();

// The warning shown when g is 1 or more: "g = ", g with one leading blank kept
// for its sign (so a positive g stands two blanks after the equals sign), ">1".
std::string GWarningText(double g);

// Messages of the data frame.
inline constexpr const char* kDoseCountTooSmallMessage = "It must be >3!  Reenter!";

// Shown when more than 10 doses are entered in the number-of-doses box.
std::string DoseCountFileInputMessage();

// Shown when the "File" button is pressed.
std::string FileButtonMessage();

// Shown when a data file was read: which file, its description and how many
// rows, then the warning of the read (if any) on a line of its own. Long names
// and descriptions are shortened in the middle ("...") so the message fits its
// label, the description more so when a warning follows.
std::string DataFileReadMessage(const std::string& dataFilePath, const std::string& title, int rowsRead,
                                const std::string& warning);

// Shown when a hand edit ends the analysis of a data file's rows.
std::string ReturnedToTypedDataMessage(const std::string& dataFilePath);

// Shown in place of the "Enter number of doses ..." prompt while a data file's
// rows are the data Run analyses: typing a number of doses is not the next step.
std::string DataFilePrompt(const std::string& dataFilePath, int rowsRead);

// What Enter in the number-of-doses box does with its text.
enum class DoseCountAction {
    Nothing,    // the box is empty
    TooFew,     // 3 or less, or no number at all: ask again
    FileInput,  // more than 10: the rows have to come from a data file
    ShowRows,   // show grid rows 0..lastRow
};

struct DoseCountEnter {
    DoseCountAction action = DoseCountAction::Nothing;
    int lastRow = -1;  // last grid row to show (ShowRows only)
    // The quotation below the grid has room: rows 7 and up are not needed.
    bool quotationRoom = false;
};

DoseCountEnter InterpretDoseCountEnter(std::string_view doseCountText);

// What Enter in a grid box finds. Only empty boxes hold Run back here: a blank
// or non-numeric box counts as filled, and Run says what is wrong with it.
struct GridEnter {
    bool runAllowed = false;
    // Why Run is held back, in the words Run uses: the first empty box of the
    // rows that the number of doses selects, or rows past the grid's last.
    std::string message;
    std::optional<GridBox> emptyBox;  // the empty box, to be filled
};

GridEnter InterpretGridEnter(const std::vector<GridRowTexts>& grid, std::string_view doseCountText);

// The buttons of the main window whose state the data entry and Run decide.
struct MainButtons {
    bool run = false;
    bool mortalityDose = false;
    bool probitDose = false;
    bool largeGraph = false;  // "L"
    bool table = false;
    bool save = false;
    bool file = true;
    bool doseCountBox = true;

    bool operator==(const MainButtons&) const = default;
};

// Start-up: only "File" and the number-of-doses box are usable.
MainButtons StartUpButtons();

// Any edit of the number of doses or of a grid box, also a data file's row
// count written into the number-of-doses box: every result shown so far
// belongs to other data, so nothing that shows or saves results stays enabled.
void AfterDataEdit(MainButtons& buttons);

// Enter in the number-of-doses box showing rows: Run waits for the grid.
void AfterDoseRowsShown(MainButtons& buttons);

// Enter in a filled grid, or "Use these data".
void AfterRunAllowed(MainButtons& buttons);

// How a data file was chosen.
enum class FileWay { FileButton, DoseCountBox };

// A data file was read: the edit of the row count, then Run is enabled. After
// the "File" button the number of doses stays as the file gave it. "File"
// stays enabled through Runs, so that another data file can always be read.
void AfterFileRead(MainButtons& buttons, FileWay way);

// A Run that stopped without results (too few doses, iteration limit, no line).
void AfterRunStopped(MainButtons& buttons);

// A completed Run. Table needs the fiducial limits (g below 1); Save does not:
// its report says "Unavailable" where a limit cannot exist.
void AfterRunCompleted(MainButtons& buttons, bool limitsAvailable);

// The result boxes of a completed Run, as plain number text.
struct ResultTexts {
    std::string interceptA;
    std::string slopeB;
    std::string chiSquare;
    std::string degreesOfFreedom;
    std::string ld50;
    std::string heterogeneityFactor;  // chi-square / df
    std::string ld90;                 // "Unavailable" when g is 1 or more
    std::string ld10;                 // "Unavailable" when g is 1 or more
    std::string gWarning;             // empty (hidden) when g is below 1
    bool limitsAvailable = false;
};

// The result boxes of a completed Run, from the Run's fit.
ResultTexts ResultTextsOf(const ModelFit& run);

// How a Run from the main window ended.
enum class MainRunStep {
    BadDoseCount,  // typed data whose number of doses selects rows past row 9: nothing changed
    DataError,     // a box or a row cannot be analysed: nothing changed
    Stopped,       // the analysis stopped without results: the session is unchanged
    Completed,     // the session holds the new analysis as its last Run
};

struct MainRunReport {
    MainRunStep step = MainRunStep::DataError;
    std::string message;              // for the user; names the row and the box for data errors
    std::optional<GridBox> errorBox;  // DataError of typed data: the box to correct
    // For file data: the file's rows 0..10 as the grid shows them (rows past
    // the file's last row empty); empty for typed data.
    std::vector<GridRowTexts> fileRowsForGrid;
    ResultTexts results;  // Completed only
};

// Run on the main window's boxes: the file's rows while the data came from a
// file, otherwise the grid rows that the number of doses selects.
MainRunReport RunFromMainWindow(MainWindowSession& session, std::string_view doseCountText,
                                const std::vector<GridRowTexts>& grid);

// Run on typed rows, row 0 the control (none at all are no data): the Run's
// own status.
FitStatus RunTypedRows(MainWindowSession& session, const std::vector<DoseRow>& rows);

// The report of a Run of the session that ended with `status`: the step, the
// message, the box a faulty row names and, when it completed, the result
// boxes. The grid's rows of file data are the caller's.
MainRunReport ReportOfRun(const MainWindowSession& session, const FitStatus& status);

// The data file's rows 0..10 as the grid shows them, rows past the file's
// last empty; all empty before a file is read.
std::vector<GridRowTexts> FileRowsForGrid(const MainWindowSession& session);

// A data file read from the main window.
struct MainFileRead {
    bool ok = false;
    std::string errorTitle;     // message box title when refused
    std::string error;          // names the file and the reason; the session is unchanged
    std::string message;        // for the data frame's message label: the file, its rows
    std::string prompt;         // DataFilePrompt, for the prompt under the number of doses
    std::string doseCountText;  // the rows read, for the number-of-doses box
};

MainFileRead ReadDataFileFromMainWindow(MainWindowSession& session, const std::string& path);
