#include "presentation/diagnostic_tests.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "charts/diagnostic_chart.h"
#include "tests/test_support.h"

namespace {

const std::string kTests = std::string(PROBIT_EXAMPLES_DIR) + "/diagnostic-tests.csv";

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DiagnosticGrid, ARowOfEveryTestReadsBackAsTheTestAndFaultsAreNamedByColumn) {
    const DiagnosticFileRead read = ReadDiagnosticFile(kTests);
    ASSERT_TRUE(read.Ok());
    for (const DiagnosticTest& test : read.tests) {
        const DiagnosticGridRead back = ReadDiagnosticGridRow(DiagnosticGridRowOf(test), 1);
        ASSERT_TRUE(back.test.has_value());
        EXPECT_EQ(*back.test, test);
    }
    EXPECT_EQ(DiagnosticGridRowOf(read.tests[2])[5], "18/25 16/25 19/25 17/25");
    struct Case {
        DiagnosticGridRow row;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {{"A", "DDT", "4 %", "", "", "24/2x", "0/25"},
         {"Row 3, column Treated: the exposed of '24/2x': '2x' is not a whole number."}},
        {{"A", "DDT", "4 %", "", "", "26/25", "0/25"},
         {"Row 3, column Treated: '26/25': more dead (26) than exposed (25)."}},
        {{"A", "DDT", "4 %", "", "", "24", "0/25"},
         {"Row 3, column Treated: '24' is not a batch dead/exposed, such as 24/25."}},
        {{"A", "DDT", "4 %", "", "", "24/25", ""}, {"Row 3, column Control: empty: no control batch."}},
        {{"A", "DDT", "4 %", "", "", "24/25", "0/0"},
         {"Row 3, column Control: the exposed of '0/0': '0': a batch of no insects."}},
        {{"", "DDT", "4 %", "", "", "24/25", "0/25"}, {"Row 3, column Population: empty."}},
        {{"A", "DDT", "4 %", "", "", "24/25", "0/25", "", "25/25", "0/25"},
         {"Row 3, column Synergist: empty, where the row has batches with a synergist."}},
        {{"A", "DDT", "4 %", "", "", "24/25", "0/25", "PBO", "25/25", ""},
         {"Row 3, column Synergist control: empty: the synergist's batches have no control."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDiagnosticGridRow(c.row, 3).problems, c.problems) << c.row[5];
    EXPECT_TRUE(ReadDiagnosticGridRow({}, 1).empty);
    const DiagnosticGridRead commas =
        ReadDiagnosticGridRow({"A", "DDT", "4 %", "", "", "24/25, 25/25;23/25", "0/25"}, 1);
    ASSERT_TRUE(commas.test);
    EXPECT_EQ(commas.test->treated.size(), 3u);
}

TEST(DiagnosticTestsLogic, AFileFillsTheGridAndEveryEditIsAnalysedAgain) {
    DiagnosticTestsLogic logic;
    EXPECT_FALSE(logic.CanSave());
    EXPECT_TRUE(logic.AddFile(kTests).Empty());
    ASSERT_EQ(logic.Grid().size(), 9u);
    ASSERT_EQ(logic.Results().size(), 9u);
    EXPECT_EQ(logic.Results()[2].cells[7], "68.1 (56.9 to 76.8)");
    EXPECT_EQ(logic.Results()[2].cells[9], "Moderate intensity");
    // A typing slip refuses that row alone, by its row and column.
    logic.SetCell(5, 5, "24/25 25/25 24/2");
    EXPECT_TRUE(logic.Results()[5].refused);
    EXPECT_EQ(logic.Results()[5].cells[11],
              "Row 6, column Treated: '24/2': more dead (24) than exposed (2).");
    EXPECT_EQ(logic.Results()[6].cells[8], "Confirmed resistance");
    EXPECT_EQ(logic.Analysis().tests.size(), 8u);
    // Under the CDC's rules Tiassale's bendiocarb (96 %) is possible resistance still, and
    // Kisumu's permethrin (control 22 %) void still.
    logic.ChooseScheme(SchemeChoice::Cdc);
    EXPECT_EQ(logic.Results()[1].cells[8], "Void: repeat the test");
    EXPECT_EQ(logic.SchemeInUse().scheme.name, "CDC bottle bioassay");
    // A scheme file that cannot be read leaves the scheme as it was.
    const DiagnosticMessage bad = logic.LoadScheme(kTests);
    EXPECT_TRUE(bad.warning);
    EXPECT_EQ(logic.Scheme(), SchemeChoice::Cdc);
    logic.RemoveRow(0);
    EXPECT_EQ(logic.Grid().size(), 8u);
    EXPECT_EQ(logic.Results()[0].cells[1], "permethrin");
    const int added = logic.AddRow();
    EXPECT_EQ(added, 8);
    EXPECT_EQ(logic.Results().size(), 8u);  // an empty row is no test
}

TEST(DiagnosticTestsLogic, AFileWithFaultsAddsItsGoodTestsAndNamesTheOthers) {
    TempFolder folder;
    const std::string path = folder.Write("t.csv",
                                          "population,insecticide,dose,kind,exposed,dead\nA,DDT,4 "
                                          "%,treated,25,26\nA,DDT,4 %,control,25,0\n"
                                          "B,DDT,4 %,treated,25,25\nB,DDT,4 %,control,25,0\n");
    DiagnosticTestsLogic logic;
    logic.SetCell(0, 0, "Typed");
    const DiagnosticMessage message = logic.AddFile(path);
    EXPECT_TRUE(message.warning);
    EXPECT_EQ(message.text,
              "1 test was read from '" + path +
                  "'; 1 test was not read:\nA, DDT 4 %:\n  Row 2, column dead: more dead (26) than "
                  "exposed (25).");
    ASSERT_EQ(logic.Grid().size(), 2u);
    EXPECT_EQ(logic.Grid()[0][0], "Typed");
    EXPECT_EQ(logic.Grid()[1][0], "B");
    // A file refused whole changes nothing.
    EXPECT_TRUE(logic.AddFile(folder.Write("x.csv", "population\n")).warning);
    EXPECT_EQ(logic.Grid().size(), 2u);
}

TEST(DiagnosticTestsLogic, SaveWritesTheFourFilesWholeAndNeverOverATestFile) {
    TempFolder folder;
    const std::string tests = folder.Write("tests.csv", Contents(kTests));
    DiagnosticTestsLogic logic;
    logic.AddFile(tests);
    const DiagnosticSavePaths paths = DiagnosticSavePathsOf((folder.Path() / "results.txt").string());
    EXPECT_EQ(paths.table, (folder.Path() / "results.csv").string());
    EXPECT_EQ(paths.svg, (folder.Path() / "results.svg").string());
    EXPECT_EQ(DiagnosticSavePathsOf("a/b.SVG").report, "a/b.txt");
    EXPECT_EQ(logic.Save(paths, "png bytes", "<svg/>"), "");
    EXPECT_EQ(Contents(paths.report), logic.ReportText());
    EXPECT_EQ(Contents(paths.table), logic.TableCsv());
    EXPECT_EQ(Contents(paths.png), "png bytes");
    EXPECT_EQ(Contents(paths.svg), "<svg/>");
    // A save over the file read is refused whole: nothing of it is written.
    const DiagnosticSavePaths over = DiagnosticSavePathsOf((folder.Path() / "tests.txt").string());
    const std::string error = logic.Save(over, "png", "svg");
    EXPECT_NE(error.find("tests.csv"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(over.report));
    EXPECT_EQ(Contents(tests), Contents(kTests));
}

TEST(DiagnosticTestsLogic, TheDiscriminatingDoseOfAFileOrADataset) {
    DiagnosticTestsLogic logic;
    const std::string example = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    const DiscriminatingDoseTexts dose = logic.DoseFromFile(example, {}, "99", "2");
    ASSERT_TRUE(dose.Ok()) << dose.problem;
    EXPECT_NE(dose.text.find("Discriminating dose = 2 x LD99 = 34.5552741707293  (95% fiducial limits "
                             "27.1400585007532 to 50.0589823836945)"),
              std::string::npos)
        << dose.text;
    EXPECT_EQ(logic.Folder(), PROBIT_EXAMPLES_DIR);
    EXPECT_EQ(
        logic.DoseFromDataset(Dataset{}, {}, "99", "2").problem.rfind("The line cannot be fitted: ", 0),
        0u);
    EXPECT_EQ(logic.DoseFromFile(example, {}, "100", "2").problem,
              "The level '100' is not used: " + LethalLevelsProblemText(ParseLethalLevels("100")));
    EXPECT_EQ(logic.DoseFromFile(example, {}, "99", "x").problem,
              "The multiple 'x' is not a number above 0 and at most 1000.");
}

// The lines of a dose's text from its first "Discriminating" line on, but
// for the dataset's description after it, which a table and a data file
// name differently.
std::vector<std::string> DoseAndLine(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t first = 0;
    while (first < lines.size() && lines[first].rfind("  Discriminating ", 0) != 0) ++first;
    std::vector<std::string> kept;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i != first + 1) kept.push_back(lines[i]);
    }
    return kept;
}

TEST(DiagnosticTestsLogic, TheDiscriminatingDoseOfADatasetOfATable) {
    TempFolder folder;
    // The laboratory strain holds the rows of the example's data file.
    const std::string table = (folder.Path() / "season.csv").string();
    std::ofstream(table) << "Site,Conc,Total,Dead\n"
                            "Field,0,25,1\nField,5,25,4\nField,10,25,9\nField,20,25,17\n"
                            "Lab,0,49,0\nLab,2.6,50,6\nLab,3.8,48,16\nLab,5.1,46,24\n"
                            "Lab,7.7,49,42\nLab,10.2,50,44\n";
    ASSERT_TRUE(DiagnosticTestsLogic::IsReferenceTable(table));
    TableImportLogic columns;
    ASSERT_EQ(columns.Open(table), "");
    const TableImport import = columns.Read();
    ASSERT_EQ(import.strains.size(), 2u);
    EXPECT_EQ(DiagnosticTestsLogic::TableDoseProblem(import, table), "");
    ASSERT_EQ(import.strains[1].label, "Lab");

    DiagnosticTestsLogic logic;
    const std::string example = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    const DiscriminatingDoseTexts fromFile = logic.DoseFromFile(example, {}, "99", "2");
    const DiscriminatingDoseTexts dose = logic.DoseFromTable(import.strains[1], table, {}, "99", "2");
    ASSERT_TRUE(dose.Ok()) << dose.problem;
    EXPECT_EQ(dose.text.rfind("Reference: 'Lab' of the table " + table + "\n", 0), 0u) << dose.text;
    EXPECT_NE(dose.text.find("Discriminating dose = 2 x LD99 = 34.5552741707293  (95% fiducial limits "
                             "27.1400585007532 to 50.0589823836945)"),
              std::string::npos)
        << dose.text;
    EXPECT_EQ(DoseAndLine(dose.text), DoseAndLine(fromFile.text));
    EXPECT_EQ(logic.Folder(), folder.Path().string());
    // The other dataset gives its own dose, by the conventions chosen.
    FitChoice logit;
    logit.model = ResponseModel::Logit;
    const DiscriminatingDoseTexts field =
        logic.DoseFromTable(import.strains[0], table, logit, "95", "3");
    ASSERT_TRUE(field.Ok()) << field.problem;
    EXPECT_EQ(field.text.rfind("Reference: 'Field' of the table ", 0), 0u) << field.text;
    EXPECT_NE(field.text.find("3 x LD95"), std::string::npos) << field.text;
    EXPECT_NE(DoseAndLine(field.text), DoseAndLine(dose.text));
    EXPECT_EQ(logic.DoseFromTable(import.strains[1], table, {}, "99", "0").problem,
              "The multiple '0' is not a number above 0 and at most 1000.");
}

// The number that follows `label` in `text`.
double NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::nan("") : NumberOf(text.c_str() + at + label.size());
}

TEST(DiagnosticTestsLogic, TheDoseIsWorkedAgainFromItsLastReferenceByTheBoxesAsTheyAreNow) {
    DiagnosticTestsLogic logic;
    EXPECT_FALSE(logic.HasDoseReference());
    const DiscriminatingDoseTexts none = logic.DoseAgain({}, "99", "2");
    EXPECT_TRUE(none.Ok());
    EXPECT_EQ(none.text, "");

    const std::string example = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    ASSERT_TRUE(logic.DoseFromFile(example, {}, "99", "2").Ok());
    // The fit, the limits and the measure changed: the text is the one a
    // fresh request by them gives.
    const FitChoice delta = {.method = FitMethod::MaximumLikelihood, .limits = LimitsMethod::Delta};
    const DiscriminatingDoseTexts again = logic.DoseAgain(delta, "99", "2", DoseMeasure::Concentration);
    ASSERT_TRUE(again.Ok()) << again.problem;
    EXPECT_EQ(
        again.text,
        DiagnosticTestsLogic().DoseFromFile(example, delta, "99", "2", DoseMeasure::Concentration).text);
    EXPECT_EQ(again.text.rfind("Reference: " + example + "\n", 0), 0u) << again.text;
    // Twice LC99 of the printed line y = a + b log10 c, with the 99 % point
    // of the normal distribution 2.32634787404084 (the maximum-likelihood
    // fit takes the exact point; the classic one its table's).
    double a = 0;
    double b = 0;
    const std::size_t line = again.text.find("Probit line: y = ");
    ASSERT_NE(line, std::string::npos) << again.text;
    ASSERT_EQ(std::sscanf(again.text.c_str() + line, "Probit line: y = %lf + %lf x", &a, &b), 2);
    const double lc99 = std::pow(10.0, (5 + 2.32634787404084 - a) / b);
    EXPECT_TRUE(
        CloseTo(NumberAfter(again.text, "Discriminating concentration = 2 x LC99 = "), 2 * lc99, 12))
        << again.text;
    EXPECT_NE(again.text.find("Limits: 95 % by the delta method"), std::string::npos);

    // A refusal names why and leaves the reference; a new reference refused
    // leaves the last that gave a dose.
    const FitChoice classicProfile = {.limits = LimitsMethod::Profile};
    EXPECT_EQ(logic.DoseAgain(classicProfile, "99", "2").problem.rfind("The line cannot be fitted: ", 0),
              0u);
    const DiscriminatingDoseTexts level = logic.DoseAgain({}, "100", "2");
    EXPECT_EQ(level.text, "");
    EXPECT_EQ(level.problem.rfind("The level '100' is not used: ", 0), 0u);
    const std::string fumigant = std::string(PROBIT_EXAMPLES_DIR) + "/fumigant.txt";
    EXPECT_FALSE(logic.DoseFromFile(fumigant, {}, "100", "2").Ok());
    EXPECT_EQ(logic.DoseAgain({}, "99", "2").text,
              DiagnosticTestsLogic().DoseFromFile(example, {}, "99", "2").text);
}

TEST(DiagnosticTestsLogic, TheDoseWorkedAgainNamesItsReferenceAsItWasGiven) {
    TempFolder folder;
    const std::string table = (folder.Path() / "season.csv").string();
    std::ofstream(table) << "Site,Conc,Total,Dead\n"
                            "Lab,0,49,0\nLab,2.6,50,6\nLab,3.8,48,16\nLab,5.1,46,24\n"
                            "Lab,7.7,49,42\nLab,10.2,50,44\n";
    TableImportLogic columns;
    ASSERT_EQ(columns.Open(table), "");
    const TableImport import = columns.Read();
    ASSERT_EQ(import.strains.size(), 1u);

    DiagnosticTestsLogic logic;
    FitChoice logit;
    logit.model = ResponseModel::Logit;
    ASSERT_TRUE(logic.DoseFromTable(import.strains[0], table, {}, "99", "2").Ok());
    EXPECT_EQ(logic.DoseAgain(logit, "95", "3").text,
              DiagnosticTestsLogic().DoseFromTable(import.strains[0], table, logit, "95", "3").text);

    // The last Run as it was when its dose was given, whatever the Run becomes.
    Dataset run = import.strains[0].dataset;
    ASSERT_TRUE(logic.DoseFromMainRun(run, {}, "99", "2").Ok());
    const std::string expected = DiagnosticTestsLogic().DoseFromMainRun(run, logit, "95", "3").text;
    EXPECT_EQ(expected.rfind("Reference: the main window's last Run\n", 0), 0u) << expected;
    run.treated.pop_back();
    EXPECT_EQ(logic.DoseAgain(logit, "95", "3").text, expected);
}

TEST(DiagnosticTestsLogic, ATableWithNoGoodDatasetSaysWhy) {
    TempFolder folder;
    const std::string table = (folder.Path() / "bad.csv").string();
    std::ofstream(table) << "Site,Conc,Total,Dead\nLab,0,25,0\nLab,1,25,30\nField,1,x,3\n";
    ASSERT_TRUE(DiagnosticTestsLogic::IsReferenceTable(table));
    TableImportLogic columns;
    ASSERT_EQ(columns.Open(table), "");
    const TableImport import = columns.Read();
    ASSERT_TRUE(import.strains.empty());
    ASSERT_FALSE(import.message.empty());
    EXPECT_EQ(DiagnosticTestsLogic::TableDoseProblem(import, table),
              "'bad.csv' holds no dataset to take the dose from:\n" + import.message);
    EXPECT_NE(import.message.find("'Lab'"), std::string::npos) << import.message;
    EXPECT_NE(import.message.find("'Field'"), std::string::npos) << import.message;

    // A header and no rows below it: the table's own refusal.
    const std::string empty = (folder.Path() / "empty.csv").string();
    std::ofstream(empty) << "Site,Conc,Total,Dead\n";
    TableImportLogic none;
    ASSERT_EQ(none.Open(empty), "");
    const TableImport nothing = none.Read();
    EXPECT_EQ(DiagnosticTestsLogic::TableDoseProblem(nothing, empty),
              "'empty.csv' holds no dataset to take the dose from:\n" + nothing.message);
    EXPECT_NE(nothing.message.find("no rows of data"), std::string::npos) << nothing.message;
}

TEST(DiagnosticTestsLogic, AReferenceFileIsATableOnlyWhenItIsNoDataFile) {
    const std::string data = PROBIT_TEST_DATA_DIR;
    const std::string examples = PROBIT_EXAMPLES_DIR;
    const struct {
        std::string path;
        bool table;
    } cases[] = {
        {examples + "/example.txt", false},
        {examples + "/season.csv", true},
        {examples + "/season.xlsx", true},
        {data + "/tables/season.ods", true},
        {data + "/tables/second-sheet.xlsx", true},  // its first sheet holds notes
        {data + "/tables/no-content.ods", false},
        {data + "/tables/season-utf16.tsv", true},
        // Data files with a fault stay data files, refused by their fault.
        {data + "/non-numeric.txt", false},
        {data + "/more-dead.txt", false},
        {data + "/ends-in-head.txt", false},
        {data + "/trailing-text.txt", false},
        {data + "/no-such-file.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticTestsLogic::IsReferenceTable(c.path), c.table) << c.path;
}

TEST(DiagnosticChart, OnePointPerTestAndSynergistArmFilledByCategory) {
    DiagnosticTestsLogic logic;
    logic.AddFile(kTests);
    const DiagnosticChart chart = MakeDiagnosticChart(logic.Analysis(), logic.CategoryWords());
    ASSERT_EQ(chart.points.size(), 10u);  // nine tests, one with PBO
    EXPECT_EQ(chart.points[0].label, "Kisumu, deltamethrin");
    EXPECT_EQ(chart.points[0].fill, DiagnosticFill::Open);
    EXPECT_EQ(chart.points[1].fill, DiagnosticFill::Cross);
    EXPECT_EQ(chart.points[2].fill, DiagnosticFill::Solid);
    EXPECT_EQ(chart.points[3].detail, "0.05 % + PBO 4 %");
    EXPECT_EQ(chart.points[3].fill, DiagnosticFill::Light);
    EXPECT_DOUBLE_EQ(chart.points[2].mortality, 68.1);
    ASSERT_EQ(chart.thresholds.size(), 2u);
    EXPECT_EQ(chart.thresholds[0].percent, 98);
    EXPECT_EQ(chart.thresholds[1].label, "90 %");
    const std::string description = DiagnosticChartDescription(chart);
    EXPECT_NE(
        description.find("Busia, deltamethrin 0.05 %: 68.1 % (56.9 to 76.8), Confirmed resistance."),
        std::string::npos)
        << description;
}

}  // namespace
