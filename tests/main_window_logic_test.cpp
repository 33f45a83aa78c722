#include "presentation/main_window_logic.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "output/output_files.h"
#include "tests/session_compare.h"
#include "tests/test_support.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/" + name;
}
std::string Example() {
    return std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
}

// Pads the rows a test lists with empty ones up to the size of the grid, so a test writes down
// just the rows it types. A longer list would be cut to that size.
std::vector<GridRowTexts> Grid(std::vector<GridRowTexts> rows) {
    rows.resize(kGridRowCount);
    return rows;
}

std::vector<GridRowTexts> ExampleGrid() {
    return Grid(ExampleGridRows());
}

// The example with one box typed over.
std::vector<GridRowTexts> ExampleGridWith(int row, DoseRowValue value, const char* text) {
    std::vector<GridRowTexts> grid = ExampleGrid();
    GridCellText(grid[row], value) = text;
    return grid;
}

// Splits at '\n' alone: a '\r' would stay at the end of its line, and a newline at the very end of
// the text gives no extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(MainWindowLogic, InstructionTextKeepsItsLinesAndBlanks) {
    const std::vector<std::string> lines = Lines(InstructionText());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Step 1. Enter the number of doses (n<=10).");
    // The second line is indented under step 1 by ten blanks.
    EXPECT_EQ(lines[1], "          If n>10, click the \"File\" button. Then go to step 4.");
    EXPECT_EQ(lines[5], "Step 5. Click \"Mortality-dose\" to see the mortality graph vs dose.");
    EXPECT_EQ(lines[8],
              "Step 8. Click \"Probit-mort.\" to see the relationship between probit and "
              "mortality.");
    EXPECT_EQ(lines[9], "Step 9. Click \"Compare\" to compare the lines of several strains.");
    EXPECT_EQ(lines[10], " ");
    EXPECT_FALSE(lines[11].empty());
    EXPECT_EQ(InstructionText().find('\r'), std::string::npos);
}

// A number of 0 or more has a blank where a minus would stand, hence two blanks after the equals
// sign for 1.5 and one for -0.5. The last case also shows that the function formats whatever g it
// is given; deciding whether a warning is due belongs to its caller.
TEST(MainWindowLogic, GWarningKeepsAPlaceForTheSign) {
    EXPECT_EQ(GWarningText(1.5), "g =  1.5>1");
    EXPECT_EQ(GWarningText(12.25), "g =  12.25>1");
    EXPECT_EQ(GWarningText(1), "g =  1>1");
    EXPECT_EQ(GWarningText(-0.5), "g = -0.5>1");
}

TEST(MainWindowLogic, MessagesOfTheDataFrame) {
    EXPECT_EQ(DoseCountFileInputMessage(),
              "If there are more than 10 treatments, write your data in a data file then use "
              "File Input.  For theformat of datafile, please see the example of data file "
              "diazinon.txt.");
    EXPECT_EQ(FileButtonMessage(),
              "If there are more than 10 treatments, write your data in a data file then use "
              "File Input.");
    // The wording is left open here; the message just has to contain the name of the file that is
    // being left.
    EXPECT_NE(ReturnedToTypedDataMessage("/data/trial.txt").find("trial.txt"), std::string::npos);
}

TEST(MainWindowLogic, TheMessageOfADataFileReadNamesItAndFitsItsLabel) {
    const struct {
        const char* path;
        const char* title;
        int rows;
        const char* warning;
        const char* message;
    } cases[] = {
        {"/data/trial.txt", "Permethrin on Culex larvae", 6, "",
         "Read trial.txt\n\"Permethrin on Culex larvae\"\n6 rows: the control and 5 treatments."},
        {"trial.txt", "", 21, "Number of treatments must <=20.",
         "Read trial.txt\n21 rows: the control and 20 treatments.\nNumber of treatments must <=20."},
        // The warning's two lines leave the description one.
        {"/d/rows.txt", "Larvae of Culex quinquefasciatus, permethrin, WHO bottle assay, 24 h", 21,
         "Number of treatments must <=20. Rows 22 to 25 of 25 were not read.",
         "Read rows.txt\n\"Larvae of Cul...le assay, 24 h\"\n21 rows: the control and 20 treatments.\n"
         "Number of treatments must <=20. Rows 22 to 25 of 25 were not read."},
        // Long names and descriptions are cut in the middle, whole characters kept.
        {"/d/Culex-quinquefasciatus-permethrin.txt",
         "Larvae of Culex quinquefasciatus, permethrin, WHO bottle assay, 24 h", 4, "",
         "Read Culex-quin...methrin.txt\n\"Larvae of Culex quin...HO bottle assay, 24 h\"\n"
         "4 rows: the control and 3 treatments."},
        {"/d/x.txt",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
         "\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
         "\xA9",
         4, "",
         "Read "
         "x.txt\n\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\"\n"
         "4 rows: the control and 3 treatments."},
        // A control character in the name or the description is shown, not passed on.
        {"/d/a\x1b[2J.txt", "\x1b[31mRed", 4, "",
         "Read a\\x1b[2J.txt\n\"\\x1b[31mRed\"\n4 rows: the control and 3 treatments."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFileReadMessage(c.path, c.title, c.rows, c.warning), c.message) << c.path;
    }
}

TEST(MainWindowLogic, EnterInTheNumberOfDoses) {
    const struct {
        const char* text;
        DoseCountAction action;
        int lastRow;
        bool quotationRoom;
    } cases[] = {
        {"", DoseCountAction::Nothing, -1, false},
        {" ", DoseCountAction::TooFew, -1, false},
        {"3", DoseCountAction::TooFew, -1, false},
        {"0", DoseCountAction::TooFew, -1, false},
        {"-5", DoseCountAction::TooFew, -1, false},
        {"abc", DoseCountAction::TooFew, -1, false},
        // 3.5 - 1 rounds to 2 (halves to even): rows 0..2.
        {"3.5", DoseCountAction::ShowRows, 2, true},
        {"4", DoseCountAction::ShowRows, 3, true},
        {"6", DoseCountAction::ShowRows, 5, true},
        {" 6abc", DoseCountAction::ShowRows, 5, true},
        {"7", DoseCountAction::ShowRows, 6, true},
        // Above 7 the quotation gives its place to rows 7 and up.
        {"7.6", DoseCountAction::ShowRows, 7, false},
        {"10", DoseCountAction::ShowRows, 9, false},
        {"10.2", DoseCountAction::FileInput, -1, false},
        {"12", DoseCountAction::FileInput, -1, false},
    };
    for (const auto& c : cases) {
        const DoseCountEnter enter = InterpretDoseCountEnter(c.text);
        EXPECT_EQ(enter.action, c.action) << "'" << c.text << "'";
        // The last row and the quotation have a meaning just when rows are shown; the -1 and false
        // of the other cases are not compared.
        if (c.action == DoseCountAction::ShowRows) {
            EXPECT_EQ(enter.lastRow, c.lastRow) << c.text;
            EXPECT_EQ(enter.quotationRoom, c.quotationRoom) << c.text;
        }
    }
}

TEST(MainWindowLogic, EnterInTheGridNeedsEveryShownBoxFilledAndNamesTheEmptyOne) {
    std::vector<GridRowTexts> emptyN5 = ExampleGrid();
    emptyN5[5].sampleSize.clear();
    std::vector<GridRowTexts> emptyControl = ExampleGrid();
    emptyControl[0].deadCount.clear();
    emptyControl[2].dose.clear();
    const struct {
        std::vector<GridRowTexts> grid;
        const char* doseCount;
        bool runAllowed;
        const char* message;  // the start of it
        std::optional<GridBox> emptyBox;
    } cases[] = {
        {ExampleGrid(), "6", true, "", std::nullopt},
        // Rows past the number of doses do not matter; blank or odd text counts as filled.
        {ExampleGrid(), "4", true, "", std::nullopt},
        {Grid({{"0", "49", "0"}, {" ", "x", "6"}, {"1", "2", "1"}, {"2", "2", "1"}}), "4", true, "",
         std::nullopt},
        {emptyN5, "5", true, "", std::nullopt},
        // The first empty box, row by row, in Run's own words.
        {emptyN5, "6", false, "Row 5: n is empty.", GridBox{5, DoseRowValue::SampleSize}},
        {emptyControl, "6", false, "Row 0 (control): r is empty.", GridBox{0, DoseRowValue::DeadCount}},
        // A number of doses past the grid never reads outside it, and says so as Run does.
        {ExampleGrid(), "40", false, "The number of doses (40) selects rows 0 to 39", std::nullopt},
    };
    for (const auto& c : cases) {
        const GridEnter enter = InterpretGridEnter(c.grid, c.doseCount);
        const std::string context = std::string(c.doseCount) + ": " + c.message;
        EXPECT_EQ(enter.runAllowed, c.runAllowed) << context;
        EXPECT_EQ(enter.message.rfind(c.message, 0), 0u) << context << " / " << enter.message;
        EXPECT_EQ(enter.emptyBox.has_value(), c.emptyBox.has_value()) << context;
        if (enter.emptyBox && c.emptyBox) {
            EXPECT_EQ(enter.emptyBox->row, c.emptyBox->row) << context;
            EXPECT_EQ(enter.emptyBox->value, c.emptyBox->value) << context;
        }
    }
}

// In the braced values below, the first is run and the last two are file and doseCountBox; the
// five between them belong to the graphs, the table and saving. They depend on the order of the
// members of MainButtons.
TEST(MainWindowLogic, ButtonsAfterTheRoadOfAnAnalysis) {
    MainButtons buttons = StartUpButtons();
    EXPECT_FALSE(buttons.run || buttons.mortalityDose || buttons.probitDose || buttons.largeGraph ||
                 buttons.table || buttons.save);
    EXPECT_TRUE(buttons.file && buttons.doseCountBox);

    AfterDoseRowsShown(buttons);
    AfterRunAllowed(buttons);
    EXPECT_TRUE(buttons.run);
    // Completing a Run disables Run itself until the data are edited or read again, and enables
    // what shows or saves the results.
    AfterRunCompleted(buttons, true);
    // "File" stays enabled: another data file can be read after a Run.
    EXPECT_EQ(buttons, (MainButtons{false, true, true, true, true, true, true, true}));

    // An edit makes the results on show out of date, so their buttons go off together. Run stays
    // off too, until the grid has been checked again.
    AfterDataEdit(buttons);
    EXPECT_EQ(buttons, (MainButtons{false, false, false, false, false, false, true, true}));

    AfterRunAllowed(buttons);
    AfterRunCompleted(buttons, false);  // g of 1 or more: no table, but the report can be saved
    EXPECT_FALSE(buttons.table);
    EXPECT_TRUE(buttons.save);
    EXPECT_TRUE(buttons.mortalityDose);

    // The way a file was chosen matters: through the File button the number-of-doses box is
    // disabled, through the box itself it stays usable, as the last lines of this test show.
    MainButtons file = StartUpButtons();
    AfterFileRead(file, FileWay::FileButton);
    EXPECT_TRUE(file.run && file.file);
    EXPECT_FALSE(file.doseCountBox);
    // A second file after a Run of the first: the same as the first.
    AfterRunCompleted(file, true);
    AfterFileRead(file, FileWay::FileButton);
    EXPECT_EQ(file, (MainButtons{true, false, false, false, false, false, true, false}));
    MainButtons box = StartUpButtons();
    AfterFileRead(box, FileWay::DoseCountBox);
    EXPECT_TRUE(box.run && box.doseCountBox);
}

TEST(MainWindowLogic, SaveIsNeverEnabledWithoutACompletedRunOfTheDataShown) {
    // Every sequence of up to five events from start-up: Save (and Table) are
    // enabled only when the last event that touched the results was a
    // completed Run; Table also needs its fiducial limits.
    using Event = std::function<void(MainButtons&)>;
    const std::vector<std::pair<const char*, Event>> events = {
        {"edit", AfterDataEdit},
        {"rows", AfterDoseRowsShown},
        {"allow", AfterRunAllowed},
        {"file", [](MainButtons& b) { AfterFileRead(b, FileWay::FileButton); }},
        {"stop", AfterRunStopped},
        {"done", [](MainButtons& b) { AfterRunCompleted(b, true); }},
        {"done-g", [](MainButtons& b) { AfterRunCompleted(b, false); }},
    };
    // Walks the tree of event sequences depth first. With 7 events and up to 5 steps that is 1 + 7
    // + 49 + 343 + 2401 + 16807 = 19608 states. The two flags are a small model kept from the
    // event names alone, so they do not depend on the buttons they are compared with. The
    // parameters are passed by value, which keeps one branch from disturbing the next. A
    // std::function is used because a lambda cannot name itself.
    std::function<void(MainButtons, bool, bool, std::string, int)> walk =
        [&](MainButtons buttons, bool resultsSaveable, bool withLimits, std::string path, int depth) {
            // Written as "if enabled, then allowed": a disabled Save is accepted in every state. A
            // failing ASSERT returns from this call of the lambda alone, and the path in its
            // message tells which events led here.
            ASSERT_TRUE(!buttons.save || resultsSaveable) << path;
            ASSERT_TRUE(!buttons.table || (resultsSaveable && withLimits)) << path;
            // Stands after the checks, so the states reached by the fifth event are checked as
            // well.
            if (depth == 5) return;
            for (const auto& [name, apply] : events) {
                MainButtons next = buttons;
                apply(next);
                bool saveable = resultsSaveable;
                bool limits = withLimits;
                const std::string event = name;
                if (event == "done" || event == "done-g") {
                    saveable = true;
                    limits = event == "done";
                }
                // "allow" is absent because permitting a Run does not touch the results. The
                // limits flag may keep its old value here, since the check on Table also needs
                // results that can be saved.
                if (event == "edit" || event == "rows" || event == "file" || event == "stop") {
                    saveable = false;
                }
                walk(next, saveable, limits, path + " " + event, depth + 1);
            }
        };
    walk(StartUpButtons(), false, false, "start-up", 0);
}

TEST(MainWindowLogic, RunOnTheExampleFillsTheResultBoxes) {
    // The grid holds the example at start-up, box for box.
    const std::vector<GridRowTexts> startUp = StartUpGridRows();
    ASSERT_EQ(startUp.size(), static_cast<std::size_t>(kGridRowCount));
    for (int row = 0; row < kGridRowCount; ++row) {
        for (DoseRowValue value :
             {DoseRowValue::Dose, DoseRowValue::SampleSize, DoseRowValue::DeadCount})
            EXPECT_EQ(GridCellText(startUp[row], value), GridCellText(ExampleGrid()[row], value)) << row;
    }
    MainWindowSession session;
    const MainRunReport run = RunFromMainWindow(session, "6", ExampleGrid());
    ASSERT_EQ(run.step, MainRunStep::Completed) << run.message;
    EXPECT_TRUE(run.fileRowsForGrid.empty());
    const ResultTexts& r = run.results;
    const ExampleResults& expected = kExampleResults;
    EXPECT_EQ(r.interceptA, expected.interceptA);
    EXPECT_EQ(r.slopeB, expected.slopeB);
    EXPECT_EQ(r.chiSquare, expected.chiSquare);
    EXPECT_EQ(r.degreesOfFreedom, expected.degreesOfFreedom);
    EXPECT_EQ(r.ld50, expected.ld50);
    EXPECT_EQ(r.ld90, expected.ld90);
    EXPECT_EQ(r.ld10, expected.ld10);
    EXPECT_EQ(r.heterogeneityFactor, expected.chiSquareByDf);  // chi-square / df, even with h = 1
    EXPECT_TRUE(r.limitsAvailable);
    EXPECT_EQ(r.gWarning, "");
}

TEST(MainWindowLogic, GOfOneOrMoreMakesTheLimitsUnavailable) {
    MainWindowSession session;
    const MainRunReport run = RunFromMainWindow(
        session, "4", Grid({{"0", "50", "0"}, {"1", "50", "20"}, {"2", "50", "21"}, {"4", "50", "25"}}));
    ASSERT_EQ(run.step, MainRunStep::Completed) << run.message;
    const double g = session.RunFit().line.gValue;
    ASSERT_GE(g, 1);
    EXPECT_FALSE(run.results.limitsAvailable);
    EXPECT_EQ(run.results.ld90, "Unavailable");
    EXPECT_EQ(run.results.ld10, "Unavailable");
    EXPECT_EQ(run.results.gWarning, GWarningText(g));
    EXPECT_FALSE(run.results.ld50.empty());
}

TEST(MainWindowLogic, RunsThatChangeNothing) {
    const struct {
        const char* doseCount;
        std::vector<GridRowTexts> grid;
        MainRunStep step;
        const char* messageStart;
    } cases[] = {
        // Rows past row 9 cannot be typed.
        {"12", ExampleGrid(), MainRunStep::BadDoseCount,
         "The number of doses (12) selects rows 0 to 11"},
        {"10.5", ExampleGrid(), MainRunStep::BadDoseCount,
         "The number of doses (10.5) selects rows 0 to 10"},
        // Rows 0 to 2, or the control alone: too few usable doses.
        {"3.5", ExampleGrid(), MainRunStep::Stopped, " Degree of freedom = 0, stop!"},
        {"", ExampleGrid(), MainRunStep::Stopped, " Degree of freedom = 0, stop!"},
        // Rows 0 to 9, of which 6 to 9 are empty.
        {"10.4", ExampleGrid(), MainRunStep::DataError, "Row 6: dose is empty."},
        {"6", ExampleGridWith(1, DoseRowValue::Dose, "2,6"), MainRunStep::DataError,
         "Row 1: dose '2,6'"},
        {"6", ExampleGridWith(2, DoseRowValue::SampleSize, "0"), MainRunStep::DataError,
         "Row 2: sample size n (0)"},
        {"6", ExampleGridWith(0, DoseRowValue::DeadCount, "49"), MainRunStep::DataError,
         "Row 0 (control): every control insect is dead"},
        {"4", Grid({{"0", "50", "0"}, {"1", "50", "0"}, {"2", "50", "10"}, {"4", "50", "20"}}),
         MainRunStep::Stopped, " Degree of freedom = 0, stop!"},
        {"4", Grid({{"0", "50", "0"}, {"50", "50", "49"}, {"1", "50", "17"}, {"2", "50", "49"}}),
         MainRunStep::Stopped, " NO. OF ITERATION >10, STOP!"},
    };
    for (const auto& c : cases) {
        MainWindowSession session;
        ASSERT_EQ(RunFromMainWindow(session, "6", ExampleGrid()).step, MainRunStep::Completed);
        const MainWindowSession before = session;
        const MainRunReport run = RunFromMainWindow(session, c.doseCount, c.grid);
        EXPECT_EQ(run.step, c.step) << c.messageStart;
        EXPECT_EQ(run.message.rfind(c.messageStart, 0), 0u) << run.message;
        EXPECT_TRUE(SameSession(session, before)) << c.messageStart;
    }
}

TEST(MainWindowLogic, ANumberOfDosesThatIsNotWholeSelectsRoundedRows) {
    // 10.4 reads rows 0 to 9 (9.4 rounds to 9).
    std::vector<GridRowTexts> grid = ExampleGrid();
    const GridRowTexts more[] = {
        {"13", "50", "45"}, {"16", "50", "46"}, {"20", "50", "48"}, {"25", "50", "49"}};
    for (int row = 6; row < 10; ++row) grid[row] = more[row - 6];
    MainWindowSession session;
    const MainRunReport run = RunFromMainWindow(session, "10.4", grid);
    ASSERT_EQ(run.step, MainRunStep::Completed) << run.message;
    ASSERT_TRUE(session.LastRun());
    EXPECT_EQ(session.LastRun()->dataset.treated.size(), 9u);
    EXPECT_EQ(session.RunFit().rows.size(), 9u);
    EXPECT_EQ(session.RunFit().rows[8].row.dose, 25);
}

TEST(MainWindowLogic, FileDataIgnoreTheGridAndComeBackIntoIt) {
    MainWindowSession typed;
    ASSERT_EQ(RunFromMainWindow(typed, "6", ExampleGrid()).step, MainRunStep::Completed);

    MainWindowSession session;
    const MainFileRead read = ReadDataFileFromMainWindow(session, Example());
    ASSERT_TRUE(read.ok) << read.error;
    // The session holds the file's dataset, analyses its rows, and names the
    // output files after it.
    ASSERT_TRUE(session.DataFile());
    EXPECT_EQ(session.DataFile()->source, Example());
    EXPECT_EQ(RowsOf(*session.DataFile()), kExampleRows);
    EXPECT_TRUE(session.FileDataLoaded());
    EXPECT_EQ(session.OutputStem(), std::string(PROBIT_EXAMPLES_DIR) + "/example");
    EXPECT_FALSE(session.LastRun());
    EXPECT_EQ(read.doseCountText, "6");
    EXPECT_EQ(read.message,
              "Read example.txt\n\"Toxicity test of the...ty of insects by dose\"\n"
              "6 rows: the control and 5 treatments.");
    EXPECT_EQ(read.prompt, "The data of example.txt (6 rows) are loaded: Run analyses them.");

    // Whatever the grid and the number of doses hold, the file's rows are analysed.
    const MainRunReport run = RunFromMainWindow(session, "12", Grid({{"x", "", "1"}}));
    ASSERT_EQ(run.step, MainRunStep::Completed) << run.message;
    EXPECT_EQ(run.results.ld50, ResultTextsOf(typed.RunFit()).ld50);
    EXPECT_EQ(session.LastRun()->dataset, *session.DataFile());
    ASSERT_EQ(run.fileRowsForGrid.size(), static_cast<std::size_t>(kGridRowCount));
    EXPECT_EQ(run.fileRowsForGrid[0].sampleSize, "49");
    EXPECT_EQ(run.fileRowsForGrid[5].dose, "10.2");
    EXPECT_EQ(run.fileRowsForGrid[5].deadCount, "44");
    EXPECT_EQ(run.fileRowsForGrid[6].dose, "");

    // A hand edit returns to the typed data once.
    EXPECT_TRUE(session.ReturnToTypedData());
    EXPECT_FALSE(session.FileDataLoaded());
    EXPECT_FALSE(session.ReturnToTypedData());
    EXPECT_EQ(RunFromMainWindow(session, "12", ExampleGrid()).step, MainRunStep::BadDoseCount);
}

TEST(MainWindowLogic, LongFilesFillTheWholeGridAndWarn) {
    MainWindowSession session;
    const MainFileRead read = ReadDataFileFromMainWindow(session, Fixture("rows-22.txt"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.doseCountText, "21");
    EXPECT_EQ(read.message.substr(read.message.rfind('\n') + 1),
              "Number of treatments must <=20. Row 22 of 22 was not read.");
    EXPECT_EQ(read.message.rfind("Read rows-22.txt\n", 0), 0u) << read.message;
    EXPECT_NE(read.message.find("\n21 rows: the control and 20 treatments.\n"), std::string::npos);
    const MainRunReport run = RunFromMainWindow(session, "21", {});
    ASSERT_EQ(run.step, MainRunStep::Completed) << run.message;
    for (const GridRowTexts& row : run.fileRowsForGrid) EXPECT_FALSE(row.dose.empty());
}

TEST(MainWindowLogic, ARefusedFileNamesItselfAndChangesNothing) {
    MainWindowSession session;
    ASSERT_TRUE(ReadDataFileFromMainWindow(session, Example()).ok);
    ASSERT_EQ(RunFromMainWindow(session, "", {}).step, MainRunStep::Completed);
    const MainWindowSession before = session;
    for (const std::string& path : {Fixture("more-dead.txt"), Fixture("no-such-file.txt")}) {
        const MainFileRead read = ReadDataFileFromMainWindow(session, path);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_FALSE(read.errorTitle.empty());
        EXPECT_TRUE(SameSession(session, before)) << path;
    }
}

// What a save of the session's last Run is given: the rows of a data file
// under the file's own description and beside it, whatever title is typed,
// and no data file may be written over; typed data under the description
// and the name typed, which the session keeps, and the data file read last
// may not be written over either.
TEST(MainWindowSession, SavesTakeTheFilesDescriptionOrWhatWasTyped) {
    MainWindowSession session;
    EXPECT_TRUE(session.SaveNeedsDialogs());
    EXPECT_FALSE(session.RunFit().Fitted());  // no Run yet: nothing to save
    EXPECT_TRUE(session.DataFiles().Empty());

    ASSERT_TRUE(ReadDataFileFromMainWindow(session, Example()).ok);
    ASSERT_EQ(RunFromMainWindow(session, "", {}).step, MainRunStep::Completed);
    EXPECT_FALSE(session.SaveNeedsDialogs());
    SaveRequest request = session.SaveRequestFor("ignored", "");
    EXPECT_EQ(request.projectTitle, session.DataFile()->description);
    EXPECT_EQ(request.dataFilePath, Example());
    EXPECT_EQ(OutputStemOf(request), session.OutputStem());
    EXPECT_EQ(session.DataFiles().ProblemWritingThrough(Example()),
              "it is the data file of these results");
    session.SavedAs("/elsewhere/other", "ignored");
    EXPECT_EQ(session.OutputStem(), std::string(PROBIT_EXAMPLES_DIR) + "/example");
    EXPECT_EQ(session.Shown().typedDescription, "");

    // Typed data once the file was read: the file read last stays protected.
    ASSERT_TRUE(session.ReturnToTypedData());
    ASSERT_EQ(RunFromMainWindow(session, "6", ExampleGrid()).step, MainRunStep::Completed);
    EXPECT_TRUE(session.SaveNeedsDialogs());
    request = session.SaveRequestFor("Aphids", "/data/typed.txt");
    EXPECT_EQ(request.projectTitle, "Aphids");
    EXPECT_EQ(request.dataFilePath, "");
    EXPECT_EQ(OutputStemOf(request), "/data/typed");
    EXPECT_EQ(session.DataFiles().ProblemWritingThrough(Example()), "it is the data file read last");
    session.SavedAs("/data/typed", "Aphids");
    EXPECT_EQ(session.OutputStem(), "/data/typed");
    EXPECT_EQ(session.Shown().typedDescription, "Aphids");
}
