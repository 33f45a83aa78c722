#include "presentation/main_window_logic.h"

#include <algorithm>

#include "core/lethal_dose_table.h"
#include "core/message_text.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "output/status_text.h"

std::string InstructionText() {
    // Each button is named by its caption, as the window shows it.
    const char* const lines[] = {
        "Step 1. Enter the number of doses (n<=10).",
        "          If n>10, click the \"File\" button. Then go to step 4.",
        "Step 2. Enter data for each dose.",
        "Step 3. Press ENTER when done.",
        "Step 4. Press Enter or click \"Run\".",
        "Step 5. Click \"Mortality-dose\" to see the mortality graph vs dose.",
        "Step 6. Click \"Probit-dose\" to see the probit graph vs log(dose).",
        "Step 7. Click \"Table\" to see detailed results.",
        "Step 8. Click \"Probit-mort.\" to see the relationship between probit and mortality.",
        "Step 9. Click \"Compare\" to compare the lines of several strains.",
        " ",
        "Comments and suggestions on this program are welcome; please send them to its authors.",
    };
    std::string text;
    for (const char* line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string GWarningText(double g) {
    // A number's text keeps one place for its sign: a blank when positive.
    const std::string number = PlainNumberText(g);
    // For the number text "1.5" this gives "g =  1.5>1" with two blanks; a minus sign would take
    // the place of the second.
    return "g = " + (number.front() == '-' ? number : " " + number) + ">1";
}

std::string DoseCountFileInputMessage() {
    return std::string("If there are more than 10 treatments, write your data ") +
           "in a data file then use File Input.  For the" +
           "format of datafile, please see the example of data file diazinon.txt.";
}

std::string FileButtonMessage() {
    return std::string("If there are more than 10 treatments, write your data") +
           " in a data file then use File Input.";
}

namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text cut in the middle to at most `length` characters (whole UTF-8
// characters kept), "..." marking the cut.
std::string ShortenedInTheMiddle(const std::string& text, std::size_t length) {
    if (text.size() <= length) return text;
    // UTF-8 continuation bytes have the form 10xxxxxx. The bounds test lets `tail` stop at the end
    // of the text, where substr still gives an empty string.
    auto isContinuation = [&](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // Lengths count bytes. For 24 the head gets 10 and the tail 11, which with the three dots
    // makes 24. Moving the head back and the tail forward to whole characters can only shorten the
    // result. `length` must be at least 3, or the unsigned subtraction wraps.
    std::size_t head = (length - 3) / 2;
    std::size_t tail = text.size() - (length - 3 - head);
    while (head > 0 && isContinuation(head)) --head;
    while (isContinuation(tail)) ++tail;
    return text.substr(0, head) + "..." + text.substr(tail);
}

}  // namespace

std::string DataFileReadMessage(const std::string& dataFilePath, const std::string& title, int rowsRead,
                                const std::string& warning) {
    // A warning takes two lines of the label; the description then gets one.
    const std::size_t titleLength = warning.empty() ? 44 : 30;
    // The name and the description as every message shows a text from a file:
    // a control character in either is shown as \xHH, never passed on.
    std::string text = "Read " + ShortenedInTheMiddle(EscapedForMessage(FileNameOf(dataFilePath)), 24);
    if (!title.empty()) {
        text += "\n\"" + ShortenedInTheMiddle(EscapedForMessage(title), titleLength) + "\"";
    }
    text += "\n" + std::to_string(rowsRead) + " rows: the control and " + std::to_string(rowsRead - 1) +
            " treatments.";
    if (!warning.empty()) text += "\n" + warning;
    return text;
}

std::string ReturnedToTypedDataMessage(const std::string& dataFilePath) {
    return "Data edited by hand: Run now analyses the typed data, no longer the file " +
           EscapedForMessage(FileNameOf(dataFilePath)) + ".";
}

std::string DataFilePrompt(const std::string& dataFilePath, int rowsRead) {
    return "The data of " + ShortenedInTheMiddle(EscapedForMessage(FileNameOf(dataFilePath)), 24) +
           " (" + std::to_string(rowsRead) + " rows) are loaded: Run analyses them.";
}

DoseCountEnter InterpretDoseCountEnter(std::string_view doseCountText) {
    if (doseCountText.empty()) return {DoseCountAction::Nothing};
    const double n = NumericValueOfBox(doseCountText);
    // Written as a negation so that a NaN is also too few. Exactly 3 is refused, while 3.5 goes
    // on.
    if (!(n > 3)) return {DoseCountAction::TooFew};
    if (n > kMaxGridRows) return {DoseCountAction::FileInput};
    // The last value is true up to and including 7 doses and false from there to kMaxGridRows.
    return {DoseCountAction::ShowRows, LastGridRow(n), !(n > 7)};
}

std::vector<GridRowTexts> StartUpGridRows() {
    std::vector<GridRowTexts> rows = {{"0", "49", "0"},    {"2.6", "50", "6"},  {"3.8", "48", "16"},
                                      {"5.1", "46", "24"}, {"7.7", "49", "42"}, {"10.2", "50", "44"}};
    rows.resize(kGridRowCount);
    return rows;
}

const std::string& GridCellText(const GridRowTexts& row, DoseRowValue value) {
    switch (value) {
    case DoseRowValue::Dose:
        return row.dose;
    case DoseRowValue::SampleSize:
        return row.sampleSize;
    case DoseRowValue::DeadCount:
        break;
    }
    return row.deadCount;
}

std::string& GridCellText(GridRowTexts& row, DoseRowValue value) {
    return const_cast<std::string&>(GridCellText(static_cast<const GridRowTexts&>(row), value));
}

GridEnter InterpretGridEnter(const std::vector<GridRowTexts>& grid, std::string_view doseCountText) {
    // Every filled box reads as a number here, so that Run's own reading of the
    // grid finds only what Enter looks for: an empty box, or rows the grid lacks.
    std::vector<GridRowTexts> emptiness = grid;
    for (GridRowTexts& row : emptiness) {
        for (std::string* text : {&row.dose, &row.sampleSize, &row.deadCount}) {
            if (!text->empty()) *text = "1";
        }
    }
    const GridRead read = ReadGridRows(emptiness, NumericValueOfBox(doseCountText));
    GridEnter enter;
    enter.runAllowed = read.Ok();
    enter.message = read.error;
    enter.emptyBox = read.errorBox;
    return enter;
}

MainButtons StartUpButtons() {
    return MainButtons{};
}

// Edited data makes the shown results out of date, so the graphs, table and save go off together
// with Run, which waits for AfterRunAllowed or a file.
void AfterDataEdit(MainButtons& b) {
    b.run = b.mortalityDose = b.probitDose = b.largeGraph = b.table = b.save = false;
}

void AfterDoseRowsShown(MainButtons& b) {
    b.run = b.mortalityDose = b.table = b.save = false;
}

void AfterRunAllowed(MainButtons& b) {
    b.run = true;
}

void AfterFileRead(MainButtons& b, FileWay way) {
    // Must come before the last line, because it switches Run off and a file that was read can be
    // run at once.
    AfterDataEdit(b);
    if (way == FileWay::FileButton) b.doseCountBox = false;
    b.run = true;
}

void AfterRunStopped(MainButtons& b) {
    b.table = b.save = false;
}

void AfterRunCompleted(MainButtons& b, bool limitsAvailable) {
    // Run stays off until the data change, as the same data have just been analysed.
    b.run = false;
    b.mortalityDose = b.probitDose = b.largeGraph = true;
    b.table = limitsAvailable;
    b.save = true;
}

ResultTexts ResultTextsOf(const ModelFit& run) {
    const LethalDoseRow ld50 = LethalDoseTableRow(run, LethalDoseTableRowOf(50));
    ResultTexts texts;
    texts.interceptA = PlainNumberText(run.InterceptA());
    texts.slopeB = PlainNumberText(run.SlopeB());
    texts.chiSquare = PlainNumberText(run.chiSquare);
    texts.degreesOfFreedom = PlainNumberText(run.line.degreesOfFreedom);
    texts.ld50 = PlainNumberText(ld50.dose);
    texts.heterogeneityFactor = PlainNumberText(run.chiSquare / run.line.degreesOfFreedom);
    texts.limitsAvailable = FiducialLimitsAvailable(run);
    if (texts.limitsAvailable) {
        texts.ld90 = PlainNumberText(LethalDoseTableRow(run, LethalDoseTableRowOf(90)).dose);
        texts.ld10 = PlainNumberText(LethalDoseTableRow(run, LethalDoseTableRowOf(10)).dose);
    } else {
        texts.ld90 = texts.ld10 = kUnavailableText;
        texts.gWarning = GWarningText(run.line.gValue);
    }
    return texts;
}

std::vector<GridRowTexts> FileRowsForGrid(const MainWindowSession& session) {
    std::vector<GridRowTexts> grid(kGridRowCount);
    const std::vector<DoseRow> rows =
        session.DataFile() ? RowsOf(*session.DataFile()) : std::vector<DoseRow>();
    for (int i = 0; i < kGridRowCount && i < static_cast<int>(rows.size()); ++i) {
        grid[i] = {PlainNumberText(rows[i].dose), PlainNumberText(rows[i].sampleSize),
                   PlainNumberText(rows[i].deadCount)};
    }
    return grid;
}

FitStatus RunTypedRows(MainWindowSession& session, const std::vector<DoseRow>& rows) {
    if (rows.empty()) return StatusOfStop(FitStop::NoRows);
    return session.Run(DatasetOfRows(rows));
}

MainRunReport ReportOfRun(const MainWindowSession& session, const FitStatus& status) {
    MainRunReport report;
    if (status.stop == FitStop::BadRow) report.errorBox = GridBox{status.row.row, status.row.value};
    report.message = RunStopCaption(status);
    switch (status.stop) {
    case FitStop::None:
        report.step = MainRunStep::Completed;
        report.results = ResultTextsOf(session.RunFit());
        break;
    case FitStop::NoRows:
    case FitStop::BadRow:
        report.step = MainRunStep::DataError;
        break;
    default:
        report.step = MainRunStep::Stopped;
        break;
    }
    return report;
}

MainRunReport RunFromMainWindow(MainWindowSession& session, std::string_view doseCountText,
                                const std::vector<GridRowTexts>& grid) {
    if (session.FileDataLoaded()) {
        MainRunReport report = ReportOfRun(session, session.Run(*session.DataFile()));
        report.errorBox.reset();  // the rows of a data file are not the grid's boxes
        report.fileRowsForGrid = FileRowsForGrid(session);
        return report;
    }
    const double doseCount = NumericValueOfBox(doseCountText);
    GridRead read = ReadGridRows(grid, doseCount);
    if (!read.Ok()) {
        MainRunReport report;
        report.step = GridHoldsRows(doseCount) ? MainRunStep::DataError : MainRunStep::BadDoseCount;
        report.message = read.error;
        report.errorBox = read.errorBox;
        return report;
    }
    return ReportOfRun(session, RunTypedRows(session, read.rows));
}

MainFileRead ReadDataFileFromMainWindow(MainWindowSession& session, const std::string& path) {
    MainFileRead result;
    DataFileRead read = ReadDataFile(path);
    if (!read.Ok()) {
        result.errorTitle = "Data file not read";
        result.error = read.error;
        return result;
    }
    const int rowsRead = read.RowsRead();
    result.ok = true;
    result.message = DataFileReadMessage(path, read.dataset.description, rowsRead, read.warning);
    result.prompt = DataFilePrompt(path, rowsRead);
    result.doseCountText = std::to_string(rowsRead);
    session.TakeDataFile(std::move(read.dataset));
    return result;
}
