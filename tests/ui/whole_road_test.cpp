// The whole program walked as a user walks it, through the windows the
// navigator makes, with every dialog answered: the data, Run, the charts and
// the large graphs, the results table and its saves, the expected doses, the
// converters and the probit table, the information windows, the student data
// files, and the way out through the closing notice and the dedication. The
// same road is walked with the example typed into the grid, with a data file of
// 20 doses, and with data whose g is above 1; every file written on the way is
// read back.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/line_builder.h"
#include "output/save_operation.h"
#include "tests/golden_files.h"
#include "tests/test_support.h"
#include "tests/ui/main_window_driver.h"
#include "ui/chart_widget.h"
#include "ui/results_table_controls.h"

namespace fs = std::filesystem;

namespace {

// How the data come into the program.
enum class DataEntry {
    ExampleInTheGrid,  // Enter in the number of doses, then "Use these data"
    FileButton,        // a data file chosen through "File"
    TypedRows,         // typed row by row, then "Use these data"
};

struct Road {
    const char* name;
    DataEntry entry;
    std::vector<GridRowTexts> rows = {};  // TypedRows: the rows typed
    const char* dataFile = nullptr;       // FileButton: a file of examples/, read from a copy
    const char* description = nullptr;    // typed data: the answer to the description box
    int usedDoses = 0;
    bool limits = true;  // g below 1: the fiducial limits exist
    // Files compared byte for byte (clock lines masked) with tests/data/golden/<golden><suffix>.
    const char* golden = nullptr;
    std::vector<const char*> goldenSuffixes = {};
    int reportLines = 0;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

const char* const kReport = "-0_output.txt";
const char* const kFigure = "-1_fig.txt";
const char* const kDataFile = "-data.txt";
const char* const kProbitCurves = "-2_Normal density-Probit.txt";
const char* const kLogDoseCurves = "-3_Normal density-LogDoseTested.txt";

const Road kRoads[] = {
    {.name = "TheExampleInTheGrid",
     .entry = DataEntry::ExampleInTheGrid,
     .description = "Toxicity test of the example",
     .usedDoses = 5,
     .limits = true,
     .golden = "example",
     .goldenSuffixes = {kReport, kFigure, kDataFile, kProbitCurves, kLogDoseCurves},
     .reportLines = 149},
    {.name = "TwentyDosesFromAFile",
     .entry = DataEntry::FileButton,
     .dataFile = "twenty-doses.txt",
     .usedDoses = 20,
     .limits = true,
     .reportLines = 179},
    {.name = "GAboveOne",
     .entry = DataEntry::TypedRows,
     .rows = {{"0", "50", "0"}, {"1", "50", "20"}, {"2", "50", "21"}, {"4", "50", "25"}},
     .description = "Flat",
     .usedDoses = 3,
     .limits = false,
     .golden = "flat",
     .goldenSuffixes = {kReport},
     .reportLines = 135},
};

// Chart titles as the windows draw them; a chart is known by its title's
// beginning and its number of data columns.
struct ChartSeen {
    const char* title;
    int columns;
};
const ChartSeen kMortality = {"Mortality vs. dose", 2};
const ChartSeen kObserved = {"Observed", 2};
const ChartSeen kLogDoseBand = {"Fiducial limits of log(LDx)", 0};
const ChartSeen kProbitBand = {"Fiducial limits of probit", 0};
const ChartSeen kProbitWith5 = {"Probit vs. log(dose)", 4};
const ChartSeen kProbitMortality = {"Probit-Mortality curve", 2};
const ChartSeen kLargeProbit = {"Probit vs. log(dose)", 2};

bool NoPrinter() {
    return QPrinterInfo::defaultPrinter().isNull();
}

// The numbers of a line of comma-separated numbers.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> values;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) values.push_back(std::stod(field));
    return values;
}

class WholeRoadTest : public MainWindowDriver, public ::testing::WithParamInterface<Road> {
protected:
    template <class W = QWidget>
    W* Child(QWidget* window, const char* name) const {
        W* child = window ? window->findChild<W*>(name) : nullptr;
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton* ButtonOf(WindowKey window, const char* name) const {
        return Child<QPushButton>(navigator.Loaded(window), name);
    }
    QLineEdit* BoxOf(WindowKey window, const char* name) const {
        return Child<QLineEdit>(navigator.Loaded(window), name);
    }
    BoxCell TableCell(TableColumn column, int row) const {
        return BoxCell(Child<BoxTableView>(navigator.Loaded(WindowKey::ResultsTable),
                                           Control(TableControl::Rows).objectName),
                       row, static_cast<int>(column));
    }
    QPushButton* TableButton(TableControl button) const {
        return ButtonOf(WindowKey::ResultsTable, Control(button).objectName);
    }

    // One program window on screen at a time: this one, active.
    void ExpectOnScreen(WindowKey key) {
        QWidget* shown = navigator.Loaded(key);
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown)) << key;
        for (const WindowName& other : kWindowNames) {
            if (QWidget* window = navigator.Loaded(other.key)) {
                EXPECT_EQ(window->isVisible(), window == shown) << other.objectName << " while " << key;
            }
        }
    }
    // A click on a button of the window on screen that leads to the window `to`.
    void GoBy(WindowKey from, const char* button, WindowKey to) {
        Click(ButtonOf(from, button));
        ExpectOnScreen(to);
    }

    // The main or the large chart shows this chart.
    void ExpectChart(ChartWidget* chart, const ChartSeen& seen, const std::string& when) {
        const ChartSurface& shown = chart->Shown();
        EXPECT_EQ(shown.titleText.rfind(seen.title, 0), 0u) << when << ": " << shown.titleText;
        if (seen.columns != 0) {
            EXPECT_EQ(shown.ColumnCount(), seen.columns) << when << ": " << shown.titleText;
        }
    }
    void ClickChart(ChartWidget* chart) { QTest::mouseClick(chart->viewport(), Qt::LeftButton); }

    // "P" of a window: without a printer, the image goes to a PDF file.
    void PrintToPdf(WindowKey window, const char* button, const fs::path& pdf) {
        if (!NoPrinter()) return;  // a real printer would print without a word
        dialogs.ExpectQuestion(true);
        dialogs.ExpectSaveFile(QString::fromStdString(pdf.string()));
        dialogs.ExpectMessageBox();
        Click(ButtonOf(window, button));
        EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF-", 0), 0u) << pdf;
        EXPECT_TRUE(navigator.Loaded(window)->isVisible()) << window;
    }

    void EnterTheData(const Road& road) {
        switch (road.entry) {
        case DataEntry::ExampleInTheGrid:
            EnterDoseCount("6");
            ASSERT_EQ(Grid(DoseRowValue::Dose, 5).Text(), "10.2");
            Click(Button(UseTheseData));
            break;
        case DataEntry::FileButton: {
            dataFile = folder.Path() / road.dataFile;
            fs::copy_file(fs::path(PROBIT_EXAMPLES_DIR) / road.dataFile, dataFile);
            dialogs.ExpectOpenFile(QString::fromStdString(dataFile.string()));
            Click(Button(ReadDataFile));
            EXPECT_TRUE(Label(Messages)->text().startsWith(QString("Read ") + road.dataFile))
                << Label(Messages)->text().toStdString();
            // The number of doses shows the rows the file holds.
            std::ifstream in(dataFile, std::ios::binary);
            const DataFileParse parse = ParseDataFile(in, road.dataFile);
            ASSERT_TRUE(parse.Ok()) << parse.error;
            EXPECT_EQ(Text(DoseCount), std::to_string(parse.contents.rows.size()));
            EXPECT_FALSE(Box(DoseCount)->isEnabled());
            break;
        }
        case DataEntry::TypedRows:
            TypeRows(road.rows);
            Click(Button(UseTheseData));
            break;
        }
        EXPECT_TRUE(Button(Run)->isEnabled());
    }

    void RunAndSeeTheResults(const Road& road) {
        Click(Button(Run));
        ASSERT_TRUE(session.LastRun()) << Label(Instructions)->text().toStdString();
        ASSERT_EQ(static_cast<int>(session.RunFit().rows.size()), road.usedDoses);
        ASSERT_EQ(session.RunFit().line.gValue < 1, road.limits) << session.RunFit().line.gValue;
        EXPECT_EQ(Text(LD50), PlainNumberText(FitLethalDoseAt(session.RunFit(), 50).dose));
        EXPECT_EQ(Text(LD90) == "Unavailable", !road.limits) << Text(LD90);
        EXPECT_EQ(Text(LD10) == "Unavailable", !road.limits) << Text(LD10);
        EXPECT_EQ(Box(GWarning)->isVisible(), !road.limits);
        EXPECT_EQ(Button(TableOfResults)->isEnabled(), road.limits);
        for (MainControl button : {MortalityDoseChart, ProbitDoseChart, LargeGraph, SaveOutputFiles})
            EXPECT_TRUE(Button(button)->isEnabled()) << Control(button).objectName;
        EXPECT_FALSE(Button(Run)->isEnabled());
    }

    // Every chart button of the main window, then six clicks on the chart.
    void DriveTheMainChart(const Road& road) {
        ExpectChart(mainChart, road.limits ? kLogDoseBand : kObserved, "after Run");
        Click(Button(MortalityDoseChart));
        ExpectChart(mainChart, kMortality, "Mortality-dose");
        EXPECT_EQ(mainChart->Shown().RowCount(), road.usedDoses + 1);
        Click(Button(ProbitDoseChart));
        ExpectChart(mainChart, kObserved, "Probit-dose");
        EXPECT_GE(mainChart->Shown().RowCount(), road.usedDoses);
        Click(Button(ProbitMortalityChart));
        ExpectChart(mainChart, kProbitMortality, "Probit-mort.");

        // Without limits the two fiducial steps leave the chart on display.
        const ChartSeen cycle[] = {kObserved,
                                   road.limits ? kLogDoseBand : kObserved,
                                   road.limits ? kProbitBand : kObserved,
                                   kProbitWith5,
                                   kMortality,
                                   kObserved};
        for (std::size_t click = 0; click < std::size(cycle); ++click) {
            ClickChart(mainChart);
            ExpectChart(mainChart, cycle[click], "click " + std::to_string(click + 1));
        }
        PrintToPdf(WindowKey::MainWindow, Control(PrintWindow).objectName, folder.Path() / "main.pdf");
        ExpectOnScreen(WindowKey::MainWindow);
    }

    // "L", each of its chart buttons, three clicks on its chart, "P" and "M".
    void DriveTheLargeGraphs(const Road& road) {
        Click(Button(LargeGraph));
        ExpectOnScreen(WindowKey::LargeGraphs);
        auto* large = Child<ChartWidget>(navigator.Loaded(WindowKey::LargeGraphs), "Chart1");
        ASSERT_NE(large, nullptr);
        ExpectChart(large, kMortality, "L");

        const struct {
            const char* button;
            ChartSeen seen;
        } buttons[] = {
            {"Command1", kMortality},
            {"Command2", kLargeProbit},
            {"cmdFL",
             road.limits ? ChartSeen{"Fiducial limits of probit vs. log(LDx)", 0} : kLargeProbit},
            {"cmdFLofLogDose", road.limits ? kLogDoseBand : kLargeProbit},
            {"Command3", kProbitWith5},
        };
        for (const auto& b : buttons) {
            Click(ButtonOf(WindowKey::LargeGraphs, b.button));
            ExpectChart(large, b.seen, b.button);
        }
        EXPECT_EQ(large->Shown().RowCount(), road.usedDoses);

        // The main chart's six clicks left the shared counter at 1: the probit
        // chart with probit = 5, then the mortality and the probit chart.
        for (const ChartSeen& seen : {kProbitWith5, kMortality, kLargeProbit}) {
            ClickChart(large);
            ExpectChart(large, seen, "large chart click");
        }
        PrintToPdf(WindowKey::LargeGraphs, "Command6", folder.Path() / "large.pdf");
        GoBy(WindowKey::LargeGraphs, "Command4", WindowKey::MainWindow);
    }

    // "Save" of the table or "Save output" of the main window, answered.
    void Save(QPushButton* button, const Road& road, const fs::path& chosen) {
        if (road.entry != DataEntry::FileButton) {
            dialogs.ExpectInputBox(QString(road.description));
            dialogs.ExpectSaveFile(QString::fromStdString(chosen.string()));
        }
        dialogs.ExpectMessageBox();
        Click(button);
        ASSERT_FALSE(dialogs.shown().empty());
        const ScriptedDialogs::Shown& message = dialogs.shown().back();
        EXPECT_EQ(message.title, "Task completed");
        EXPECT_TRUE(message.text.startsWith("File saved. Congratulation!"))
            << message.text.toStdString();
        EXPECT_EQ(message.text.contains("LogDoseTested.txt' was not written"), !road.limits)
            << message.text.toStdString();
    }

    // The stem of the files a save writes: beside a data file, or as chosen.
    fs::path SavedStem(const Road& road, const fs::path& chosen) const {
        if (road.entry == DataEntry::FileButton) return dataFile.parent_path() / dataFile.stem();
        return chosen.parent_path() / chosen.stem();
    }

    // Reads back every file of one save.
    void CheckSavedFiles(const Road& road, const fs::path& stem) {
        const auto file = [&](const char* suffix) { return fs::path(stem.string() + suffix); };
        for (const char* suffix : road.goldenSuffixes) {
            ExpectGolden(file(suffix), std::string(road.golden) + suffix, ClockLines::Masked);
        }

        const std::string report = ReadWholeFile(file(kReport));
        const std::vector<std::string> lines = CrLfLines(report);
        const std::string title =
            road.entry == DataEntry::FileButton ? session.DataFile()->description : road.description;
        ASSERT_EQ(static_cast<int>(lines.size()), road.reportLines) << stem;
        EXPECT_EQ(lines[0], "Project : " + title);
        const SaveClock clockTexts = ClockTextsAt(clock.Seconds());
        EXPECT_EQ(lines[1], "   Date : " + clockTexts.shortDate);
        EXPECT_EQ(lines[2], "   Time : " + clockTexts.timeOfDay);
        // Table 1: one row per used dose between its rules, the last dose first on the last row.
        const std::string rule(106, '-');
        ASSERT_EQ(lines[9], rule);
        ASSERT_LT(static_cast<std::size_t>(10 + road.usedDoses), lines.size());
        EXPECT_EQ(lines[10 + road.usedDoses], rule);
        EXPECT_EQ(lines[9 + road.usedDoses].rfind(
                      PrintedNumber(session.RunFit().rows[road.usedDoses - 1].row.dose), 0),
                  0u)
            << lines[9 + road.usedDoses];
        EXPECT_EQ(report.find("Unavailable") != std::string::npos, !road.limits);
        EXPECT_EQ(report.find(" LD(90):") != std::string::npos, road.limits);
        for (const char* never : {"nan", "inf"})
            EXPECT_EQ(report.find(never), std::string::npos) << never;

        const std::vector<std::string> figure = CrLfLines(ReadWholeFile(file(kFigure)));
        ASSERT_EQ(static_cast<int>(figure.size()), 2 + road.usedDoses);
        for (std::size_t i = 2; i < figure.size(); ++i) EXPECT_EQ(Numbers(figure[i]).size(), 10u) << i;

        const std::vector<std::string> probits = CrLfLines(ReadWholeFile(file(kProbitCurves)));
        ASSERT_EQ(probits.size(), 204u);
        EXPECT_EQ(probits[0], "\"" + title + "\"");
        EXPECT_EQ(probits[2], "\"" + clockTexts.generalDateTime + "\"");
        EXPECT_EQ(Numbers(probits[203]).size(), 3u * road.usedDoses);
        // The log-dose curves exist only with the limits.
        EXPECT_EQ(fs::exists(file(kLogDoseCurves)), road.limits);
        if (road.limits) {
            const std::vector<std::string> logDoses = CrLfLines(ReadWholeFile(file(kLogDoseCurves)));
            ASSERT_EQ(logDoses.size(), 204u);
            EXPECT_EQ(Numbers(logDoses[4]).size(), 45u);  // the 15 listed lethal doses
        }

        if (road.entry == DataEntry::FileButton) {
            // File data keep their own file, untouched, and get no second one.
            EXPECT_FALSE(fs::exists(file(kDataFile)));
            EXPECT_EQ(ReadWholeFile(dataFile),
                      ReadWholeFile(fs::path(PROBIT_EXAMPLES_DIR) / road.dataFile));
            return;
        }
        // The data file reads back to the same regression.
        const AnalysedFile reread = AnalyseDataFile(file(kDataFile).string());
        ASSERT_TRUE(reread.Ok()) << reread.problem;
        EXPECT_EQ(reread.dataset.description, "Project: " + title);
        EXPECT_EQ(static_cast<int>(reread.run.rows.size()),
                  static_cast<int>(session.RunFit().rows.size()));
        EXPECT_EQ(reread.run.InterceptA(), session.RunFit().InterceptA());
        EXPECT_EQ(reread.run.SlopeB(), session.RunFit().SlopeB());
        EXPECT_EQ(reread.run.chiSquare, session.RunFit().chiSquare);
        EXPECT_EQ(reread.run.line.gValue, session.RunFit().line.gValue);
    }

    // "Table", its "Save", "Expected values", "Previous page" and "Transformation".
    void DriveTheResultsWindows(const Road& road) {
        if (!road.limits) {
            EXPECT_FALSE(Button(TableOfResults)->isEnabled());  // no table without limits
            return;
        }
        Click(Button(TableOfResults));
        ExpectOnScreen(WindowKey::ResultsTable);
        // Every used dose has its row, the last one too.
        EXPECT_EQ(TableCell(TableColumn::Dose, road.usedDoses).Text().toStdString(),
                  PlainNumberText(session.RunFit().rows[road.usedDoses - 1].row.dose));
        EXPECT_TRUE(TableCell(TableColumn::ProbitUpper, road.usedDoses).IsVisible());
        EXPECT_EQ(TableCell(TableColumn::SampleSize, 0).Text().toStdString(),
                  PlainNumberText(session.RunFit().control.sampleSize));

        const fs::path chosen = folder.Path() / "table" / "road.txt";
        fs::create_directories(chosen.parent_path());
        Save(TableButton(TableControl::Save), road, chosen);
        CheckSavedFiles(road, SavedStem(road, chosen));
        ExpectOnScreen(WindowKey::ResultsTable);

        GoBy(WindowKey::ResultsTable, Control(TableControl::ExpectedValues).objectName,
             WindowKey::ExpectedDoses);
        auto* grid = Child<QTableWidget>(navigator.Loaded(WindowKey::ExpectedDoses), "Grid1");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 16);
        EXPECT_EQ(grid->item(9, 0)->text(), "50");
        EXPECT_EQ(grid->item(9, 2)->text(), Box(LD50)->text());
        EXPECT_EQ(grid->item(13, 2)->text(), Box(LD90)->text());
        GoBy(WindowKey::ExpectedDoses, "Command1", WindowKey::ResultsTable);

        GoBy(WindowKey::ResultsTable, Control(TableControl::Transformation).objectName,
             WindowKey::Converters);
        DriveTheConverters();
        GoBy(WindowKey::Converters, "cmdMainform", WindowKey::MainWindow);
    }

    // Each converter row, by Enter or by its button, then "Mort-Probit".
    void DriveTheConverters() {
        const auto in = [&](const char* name) { return BoxOf(WindowKey::Converters, name); };
        Type(in("txtProbit"), "5");
        Enter(in("txtProbit"));
        EXPECT_EQ(in("txtMortality")->text(), "50");

        Type(in("txtMortality2"), "99");
        Click(ButtonOf(WindowKey::Converters, "cmdTransform2"));
        EXPECT_EQ(in("txtProbit2")->text(), "7.326785");

        // 50 % lies on the fitted line at the LD50.
        Type(in("txtMort2"), "50");
        Enter(in("txtMort2"));
        EXPECT_EQ(in("txtDose")->text().toStdString(),
                  PlainNumberText(ScaledRound(std::pow(10.0, session.RunFit().logLD50), 3)));
        EXPECT_EQ(in("Text2")->text().toStdString(),
                  PlainNumberText(ScaledRound(session.RunFit().logLD50, 6)));

        // That dose back to a mortality, through the provisional line: near 50 %.
        const QString ld50 = in("txtDose")->text();
        Type(in("txtDose2"), ld50);
        Click(ButtonOf(WindowKey::Converters, "Command2"));
        EXPECT_NEAR(in("txtSpecMortality")->text().toDouble(), 50, 2);
        EXPECT_EQ(in("Text1")->text().toStdString(),
                  PlainNumberText(ScaledRound(std::log10(ld50.toDouble()), 6)));

        // "Mort-Probit": the probit table, 10000 lines.
        const fs::path table = folder.Path() / "probits.txt";
        dialogs.ExpectSaveFile(QString::fromStdString(table.string()));
        Click(ButtonOf(WindowKey::Converters, "cmdChiProbit"));
        const std::vector<std::string> lines = CrLfLines(ReadWholeFile(table));
        ASSERT_EQ(lines.size(), 10000u);
        EXPECT_EQ(lines.front(), "\"Mortality\",\"Probit\"");
        EXPECT_EQ(lines[1], "0.01,1.2808757038031");
        EXPECT_EQ(lines.back(), "99.99,8.7191242961972");
        ExpectOnScreen(WindowKey::Converters);
    }

    // "How", "References" and the quiz, each there and back.
    void VisitTheInformationWindows() {
        const struct {
            MainControl button;
            WindowKey window;
        } visits[] = {
            {HowTo, WindowKey::HowTo}, {References, WindowKey::References}, {Quiz, WindowKey::Quiz}};
        for (const auto& visit : visits) {
            Click(Button(visit.button));
            ExpectOnScreen(visit.window);
            GoBy(visit.window, "Command1", WindowKey::MainWindow);
        }
    }

    // The red button with a small roster: one data file per student, each
    // a readable data file with the example's doses.
    void MakeStudentDataFiles() {
        const std::string roster =
            folder.Write("class.txt", "S01,Ada\r\nS02,Ben\r\n\"S03\",\"Cy Young\"\r\n");
        dialogs.ExpectOpenFile(QString::fromStdString(roster));
        dialogs.ExpectMessageBox();
        Click(Button(StudentData));
        EXPECT_EQ(dialogs.shown().back().title, "Files are ready");

        // The example's rows, with three dead in the control.
        std::vector<DoseRow> bases = kExampleRows;
        bases[0].deadCount = 3;
        for (const char* name : {"class-S01-Ada.txt", "class-S02-Ben.txt", "class-S03-Cy Young.txt"}) {
            const fs::path path = folder.Path() / name;
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << name;
            const DataFileParse parse = ParseDataFile(in, name);
            ASSERT_TRUE(parse.Ok()) << parse.error;
            EXPECT_EQ(parse.contents.title, "Probit analysis");
            ASSERT_EQ(parse.contents.rows.size(), bases.size()) << name;
            for (std::size_t i = 0; i < bases.size(); ++i) {
                const DoseRow& row = parse.contents.rows[i];
                EXPECT_EQ(row.dose, bases[i].dose) << name << " row " << i;
                EXPECT_GE(row.sampleSize - bases[i].sampleSize, 0) << name << " row " << i;
                EXPECT_LE(row.sampleSize - bases[i].sampleSize, 2) << name << " row " << i;
                EXPECT_GE(row.deadCount - bases[i].deadCount, 0) << name << " row " << i;
                EXPECT_LE(row.deadCount - bases[i].deadCount, 2) << name << " row " << i;
            }
            EXPECT_TRUE(AnalyseDataFile(path.string()).Ok()) << name;
        }
    }

    // "Quit", "OK" on the closing notice, the dedication's button: the end.
    void QuitTheProgram() {
        Click(Button(Quit));
        ExpectOnScreen(WindowKey::ClosingNotice);
        GoBy(WindowKey::ClosingNotice, "Command1", WindowKey::Dedication);
        EXPECT_FALSE(programEnded);
        Click(ButtonOf(WindowKey::Dedication, "Command1"));
        EXPECT_TRUE(programEnded);
    }

    void SetUp() override {
        MainWindowDriver::SetUp();
        mainChart = Child<ChartWidget>(form, Control(Chart).objectName);
        ASSERT_NE(mainChart, nullptr);
    }

    TempFolder folder;
    fs::path dataFile;  // the data file read, for file data
    ChartWidget* mainChart = nullptr;
};

TEST_P(WholeRoadTest, FromStartToEnd) {
    const Road& road = GetParam();
    ExpectOnScreen(WindowKey::MainWindow);
    EXPECT_FALSE(mainChart->isVisible());

    ASSERT_NO_FATAL_FAILURE(EnterTheData(road));
    ASSERT_NO_FATAL_FAILURE(RunAndSeeTheResults(road));
    ASSERT_NO_FATAL_FAILURE(DriveTheMainChart(road));
    ASSERT_NO_FATAL_FAILURE(DriveTheLargeGraphs(road));
    ASSERT_NO_FATAL_FAILURE(DriveTheResultsWindows(road));

    const fs::path chosen = folder.Path() / "main" / "road.txt";
    fs::create_directories(chosen.parent_path());
    ASSERT_NO_FATAL_FAILURE(Save(Button(SaveOutputFiles), road, chosen));
    const fs::path stem = SavedStem(road, chosen);
    EXPECT_EQ(Text(OutputFile), stem.string() + kReport);
    ASSERT_NO_FATAL_FAILURE(CheckSavedFiles(road, stem));

    ASSERT_NO_FATAL_FAILURE(VisitTheInformationWindows());
    ASSERT_NO_FATAL_FAILURE(MakeStudentDataFiles());
    QuitTheProgram();
    EXPECT_TRUE(dialogs.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(ThreeDatasets, WholeRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
