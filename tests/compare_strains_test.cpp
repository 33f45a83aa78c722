#include "presentation/compare_strains.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "charts/strain_chart.h"
#include "core/number_text.h"
#include "core/response_model.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/status_text.h"
#include "tests/test_support.h"

namespace {

std::string Example(const char* name) {
    return std::string(PROBIT_EXAMPLES_DIR) + "/" + name;
}
std::string Fixture(const char* name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/" + name;
}

CompareStrainsLogic ThreeStrains() {
    CompareStrainsLogic logic;
    EXPECT_EQ(
        logic.AddFiles({Example("example.txt"), Example("resistant.txt"), Example("field.txt")}).text,
        "");
    return logic;
}

// `count` data files of the example's doses, each with its own count of dead
// at the highest dose (so that no two hold the same data), described
// "Strain 1", "Strain 2"...
std::vector<std::string> DistinctFiles(const TempFolder& folder, int count) {
    std::vector<std::string> paths;
    for (int k = 1; k <= count; ++k) {
        paths.push_back(folder.Write("strain-" + std::to_string(k) + ".txt",
                                     "\"Strain " + std::to_string(k) +
                                         "\"\n\"lab\"\n\"2026\"\n0,49,0\n2.6,50,6\n3.8,48,16\n"
                                         "5.1,46,24\n7.7,49,42\n10.2,50," +
                                         std::to_string(50 - k) + "\n"));
    }
    return paths;
}

std::vector<std::string> Labels(const CompareStrainsLogic& logic) {
    std::vector<std::string> labels;
    for (const Strain& strain : logic.Set().Strains()) labels.push_back(strain.label);
    return labels;
}

// The main window's session after a completed Run of these typed rows,
// saying `shown` of it.
MainWindowSession SessionOfTypedRun(const std::vector<DoseRow>& rows,
                                    const MainWindowRun& shown = {.current = true,
                                                                  .typedDescription = ""}) {
    MainWindowSession session;
    EXPECT_TRUE(RunTypedRows(session, rows).Ok());
    session.Shown() = shown;
    return session;
}

// The main window's session after it read a data file and Ran on its rows,
// saying `shown` of the Run.
MainWindowSession SessionOfFileRun(const std::string& path,
                                   const MainWindowRun& shown = {.current = true,
                                                                 .typedDescription = ""}) {
    MainWindowSession session;
    EXPECT_TRUE(ReadDataFileFromMainWindow(session, path).ok) << path;
    EXPECT_EQ(RunFromMainWindow(session, "", {}).step, MainRunStep::Completed) << path;
    session.Shown() = shown;
    return session;
}

TEST(CompareStrainsLogic, ARefusedFileIsNamedOnceAndTheOthersAreAddedInOrder) {
    CompareStrainsLogic logic;
    const std::string refused = Fixture("more-dead.txt");
    const std::string message =
        logic.AddFiles({Example("example.txt"), refused, Example("resistant.txt")}).text;
    // The reader's own message, which names the file.
    EXPECT_EQ(message, AnalyseDataFile(refused).problem);
    EXPECT_NE(message.find("more-dead.txt"), std::string::npos) << message;
    ASSERT_EQ(logic.Set().Size(), 2);
    EXPECT_EQ(logic.Set().Strains()[0].dataset.source, Example("example.txt"));
    EXPECT_EQ(logic.Set().Strains()[1].dataset.source, Example("resistant.txt"));
    EXPECT_EQ(logic.Set().ReferenceIndex(), 0);
    // Each refused file has a line of its own in the one message.
    const std::string twice = CompareStrainsLogic().AddFiles({refused, Fixture("non-numeric.txt")}).text;
    EXPECT_NE(twice.find("more-dead.txt"), std::string::npos);
    EXPECT_NE(twice.find("\n"), std::string::npos);
    EXPECT_NE(twice.find("non-numeric.txt"), std::string::npos);
}

TEST(CompareStrainsLogic, AFileWithRowsLeftOutIsAddedAndTheMessageSaysSo) {
    CompareStrainsLogic logic;
    const std::string message = logic.AddFiles({Fixture("rows-25.txt")}).text;
    EXPECT_EQ(logic.Set().Size(), 1);
    EXPECT_NE(message.find("rows-25.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("were not read"), std::string::npos) << message;
}

// At the most datasets the add buttons say why they are greyed out, and a
// file that finds no room is named by its file name.
TEST(CompareStrainsLogic, TheDatasetsStopAtTheMostAComparisonTakes) {
    TempFolder folder;
    const std::vector<std::string> files = DistinctFiles(folder, kMaxStrains + 1);
    CompareStrainsLogic logic;
    EXPECT_EQ(logic.AddFiles(std::vector<std::string>(files.begin(), files.end() - 2)).text, "");
    const MainWindowSession run = SessionOfTypedRun(kExampleRows);
    EXPECT_EQ(logic.AddTips(run).status, "");
    EXPECT_EQ(logic.AddFiles({files[kMaxStrains - 1], files[kMaxStrains]}).text,
              "'strain-21.txt' was not added: a comparison takes at most 20 datasets. Remove one "
              "to add another.");
    EXPECT_EQ(logic.Set().Size(), kMaxStrains);
    EXPECT_FALSE(logic.Buttons(true, -1).addFiles);
    EXPECT_FALSE(logic.Buttons(true, -1).addMainData);
    const CompareAddTips tips = logic.AddTips(run);
    EXPECT_EQ(tips.addFiles, "A comparison takes at most 20 datasets: remove one to add another.");
    EXPECT_EQ(tips.addMainData, tips.addFiles);
    EXPECT_NE(tips.status.find("20 datasets, the most it takes"), std::string::npos) << tips.status;
}

TEST(CompareStrainsLogic, TheMainWindowsRunIsAddedUnderItsFileOrItsDescription) {
    CompareStrainsLogic logic;
    // Typed data, saved with a description: named by it.
    const MainWindowSession typed =
        SessionOfTypedRun(kExampleRows, {.current = true, .typedDescription = "Aphids, rotenone, 2026"});
    EXPECT_EQ(logic.AddRun(typed).text, "");
    const MainWindowSession file = SessionOfFileRun(Example("resistant.txt"));
    EXPECT_EQ(logic.AddRun(file).text, "");
    ASSERT_EQ(logic.Set().Size(), 2);
    EXPECT_EQ(logic.Set().Strains()[0].label, "Aphids, rotenone, 2026");
    EXPECT_EQ(logic.Set().Strains()[0].dataset.source, "");
    EXPECT_EQ(logic.Set().Strains()[1].label, file.DataFile()->description);
    EXPECT_EQ(logic.Set().Strains()[1].dataset.source, Example("resistant.txt"));
    // Typed data without a description.
    EXPECT_EQ(CompareStrainsLogic::MainRunLabel(SessionOfTypedRun(kExampleRows)), "Typed data");
    // A file read after the Run holds other rows than the Run's: the dataset
    // is still the Run's, by every fit. (Its rows are not the example's,
    // which the set holds.)
    TempFolder folder;
    std::string changed = ReadWholeFile(Example("example.txt"));
    changed.replace(changed.rfind("10.2,50,44"), 10, "10.2,50,43");
    MainWindowSession later = SessionOfFileRun(folder.Write("changed.txt", changed));
    ASSERT_TRUE(ReadDataFileFromMainWindow(later, Example("field.txt")).ok);
    EXPECT_EQ(logic.AddRun(later).text, "");
    ASSERT_EQ(logic.Set().Size(), 3);
    EXPECT_EQ(logic.Set().Strains()[2].label, kMainWindowRunLabel);
    EXPECT_EQ(logic.Set().Strains()[2].dataset.source, "");
    EXPECT_EQ(logic.SetFit(ResponseModel::Logit, CompareFit::MaximumLikelihood), "");
    const ModelFit refit = FitModel(DatasetOfRows([&] {
                                        std::vector<DoseRow> rows = kExampleRows;
                                        rows[5].deadCount = 43;
                                        return rows;
                                    }()),
                                    FitChoiceOf(ResponseModel::Logit, CompareFit::MaximumLikelihood));
    EXPECT_EQ(logic.Rows()[2].slopeB, refit.SlopeB());
    EXPECT_EQ(logic.Rows()[2].levels[0].lethalDose.dose, FitLethalDoseAt(refit, 50).dose);
    logic.Remove(2);
    // A Run that did not complete, or whose data the main window has changed
    // since, is not a dataset.
    for (const auto& [run, shown] :
         {std::pair(MainWindowSession(), MainWindowRun{.current = true, .typedDescription = ""}),
          std::pair(SessionOfFileRun(Example("field.txt")),
                    MainWindowRun{.current = false, .typedDescription = ""})}) {
        MainWindowSession session = run;
        session.Shown() = shown;
        const CompareMessage refused = logic.AddRun(session);
        EXPECT_TRUE(refused.warning);
        EXPECT_NE(refused.text.find("Run them there first"), std::string::npos) << refused.text;
    }
    EXPECT_EQ(logic.Set().Size(), 2);
    // The add button says why it cannot be used, or what it adds.
    MainWindowSession fresh;
    fresh.Shown().current = true;
    EXPECT_NE(logic.AddTips(fresh).addMainData.find("no completed Run"), std::string::npos);
    EXPECT_NE(logic.AddTips(SessionOfTypedRun(kExampleRows, {.current = false, .typedDescription = ""}))
                  .addMainData.find("have changed since its last Run"),
              std::string::npos);
    EXPECT_EQ(logic.AddTips(file).addMainData,
              "Add the data of the main window's Run as '" + file.DataFile()->description + "'");
}

// The same data twice would count one strain twice in every test and in
// Holm's correction; two datasets of one name could not be told apart.
TEST(CompareStrainsLogic, TheSameDataTwiceIsRefusedAndLabelsAreKeptUnique) {
    TempFolder folder;
    CompareStrainsLogic logic = ThreeStrains();
    // The example's rows in another order, described otherwise.
    const std::string reordered =
        folder.Write("again.txt",
                     "\"Again\"\n\"x\"\n\"y\"\n0,49,0\n10.2,50,44\n2.6,50,6\n3.8,48,16\n"
                     "5.1,46,24\n7.7,49,42\n");
    const std::string resistantLabel = logic.Set().Strains()[1].label;
    // Another file described as the resistant strain is.
    const std::string namesake =
        folder.Write("namesake.txt", "\"" + resistantLabel +
                                         "\"\n\"x\"\n\"y\"\n0,50,2\n10,50,7\n15,49,14\n"
                                         "22,50,23\n33,48,34\n50,50,43\n75,50,48\n");
    const CompareMessage message = logic.AddFiles({reordered, Example("field.txt"), namesake});
    EXPECT_TRUE(message.warning);
    EXPECT_EQ(message.text,
              "'again.txt' was not added: its rows are those of '" + logic.Set().Strains()[0].label +
                  "', which the comparison already holds.\n"
                  "'field.txt' was not added: its rows are those of '" +
                  logic.Set().Strains()[2].label +
                  "', which the comparison already holds.\n"
                  "'namesake.txt' is named '" +
                  resistantLabel + " (2)', as '" + resistantLabel + "' already names another dataset.");
    ASSERT_EQ(logic.Set().Size(), 4);
    EXPECT_EQ(logic.Set().Strains()[3].label, resistantLabel + " (2)");
    // The main window's Run of the same data is refused as well.
    EXPECT_TRUE(logic.AddRun(SessionOfTypedRun(kExampleRows)).warning);
    EXPECT_EQ(logic.Set().Size(), 4);

    // A rename to a name another dataset has is made unique; the reference's
    // mark is not part of a name, blanks around a name go, and an empty name
    // is refused.
    const std::string first = logic.Set().Strains()[0].label;
    const CompareMessage renamed = logic.SetLabel(3, "  " + first + "  ");
    EXPECT_EQ(renamed.text, "The dataset is named '" + first + " (2)', as '" + first +
                                "' already names another dataset.");
    EXPECT_FALSE(renamed.warning);
    EXPECT_EQ(logic.Set().Strains()[3].label, first + " (2)");
    EXPECT_EQ(logic.SetLabel(0, "Lab strain").text, "");
    EXPECT_EQ(logic.Table().names[0], "Lab strain (reference)");
    EXPECT_EQ(logic.Set().Strains()[0].label, "Lab strain");
    const CompareMessage empty = logic.SetLabel(0, "   ");
    EXPECT_TRUE(empty.warning);
    EXPECT_EQ(logic.Set().Strains()[0].label, "Lab strain");
}

// Removals can be undone, the last first; the reference is not removed
// without a question; datasets move up and down with their colours.
TEST(CompareStrainsLogic, RemovalsAreUndoneAndDatasetsMove) {
    CompareStrainsLogic logic = ThreeStrains();
    const std::vector<std::string> three = Labels(logic);
    EXPECT_FALSE(logic.CanUndo());
    EXPECT_EQ(logic.RemoveQuestion(1), "");  // not the reference
    EXPECT_EQ(logic.RemoveQuestion(0),
              "'" + three[0] +
                  "' is the reference: every ratio is taken against it. Remove it, "
                  "and take the ratios against '" +
                  three[1] + "' instead?");

    logic.Remove(0);
    logic.Remove(1);
    EXPECT_EQ(Labels(logic), (std::vector<std::string>{three[1]}));
    int restored = -1;
    EXPECT_TRUE(logic.UndoRemove(&restored).Empty());
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Labels(logic), (std::vector<std::string>{three[1], three[2]}));
    EXPECT_EQ(logic.UndoRemove(&restored).text, "");
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(Labels(logic), three);
    EXPECT_EQ(logic.Set().ReferenceIndex(), 0);  // the reference again
    EXPECT_EQ(logic.Looks(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(logic.CanUndo());

    EXPECT_EQ(logic.RemoveAllQuestion(),
              "Remove all 3 datasets from the comparison? \"Undo remove\" (Ctrl+Z) puts them back.");
    logic.SetReference(2);
    logic.RemoveAll();
    EXPECT_EQ(logic.Set().Size(), 0);
    EXPECT_EQ(logic.RemoveAllQuestion(), "");
    EXPECT_EQ(logic.Buttons(false, -1),
              (CompareButtons{true, false, false, false, true, false, false, false, false, false}));
    // A dataset of the same data added since stays; its old copy is not put back.
    logic.AddFiles({Example("resistant.txt")});
    const CompareMessage undone = logic.UndoRemove();
    EXPECT_NE(undone.text.find("its rows are those of"), std::string::npos) << undone.text;
    EXPECT_EQ(Labels(logic), (std::vector<std::string>{three[0], three[1], three[2]}));
    EXPECT_EQ(logic.Set().ReferenceIndex(), 2);

    // Up and down, the reference and the colours with their datasets.
    EXPECT_EQ(logic.Move(2, -1), 1);
    EXPECT_EQ(Labels(logic), (std::vector<std::string>{three[0], three[2], three[1]}));
    EXPECT_EQ(logic.Set().ReferenceIndex(), 1);
    EXPECT_EQ(logic.Table().names[1], three[2] + " (reference)");
    EXPECT_EQ(logic.Move(0, -1), 0);  // the first cannot go higher
    EXPECT_EQ(logic.Move(2, +1), 2);  // nor the last lower
    const std::vector<int> looks = logic.Looks();
    EXPECT_EQ(logic.Move(0, +1), 1);
    EXPECT_EQ(logic.Looks(), (std::vector<int>{looks[1], looks[0], looks[2]}));
    EXPECT_EQ(logic.Buttons(false, 0).moveUp, false);
    EXPECT_EQ(logic.Buttons(false, 0).moveDown, true);
    EXPECT_EQ(logic.Buttons(false, 2).moveDown, false);
}

TEST(CompareStrainsLogic, ABadLevelsEntryIsNamedAndTheLastGoodLevelsStay) {
    CompareStrainsLogic logic = ThreeStrains();
    EXPECT_EQ(logic.SetLevels("25 50,95"), "");
    EXPECT_EQ(logic.LevelsText(), "25, 50, 95");
    const std::vector<std::string> header = logic.Table().header;
    EXPECT_NE(std::find(header.begin(), header.end(), "LD25"), header.end());
    EXPECT_NE(std::find(header.begin(), header.end(), "RR95 95% limits"), header.end());
    // A level named by another than itself ("LD100", "LD1E-300") is refused too.
    for (const char* bad : {"25, 150", "25, fifty", "0", "", "99.99999999999999", "1e-300"}) {
        SCOPED_TRACE(bad);
        const std::string problem = logic.SetLevels(bad);
        EXPECT_FALSE(problem.empty());
        if (*bad) {
            const std::string entry = std::string(bad).substr(std::string(bad).find_last_of(", ") + 1);
            EXPECT_NE(problem.find(entry), std::string::npos) << problem;
        }
        EXPECT_EQ(logic.LevelsText(), "25, 50, 95");
        EXPECT_EQ(logic.Table().header, header);
    }
}

// A file on which Run stops is added: the classic fit names it and leaves it
// out of the tests, which run over the others; the maximum-likelihood fits
// fit it and test it with them.
TEST(CompareStrainsLogic, AFileOnWhichRunStopsIsFittedByMaximumLikelihood) {
    TempFolder folder;
    const std::string stops = folder.Write(
        "stops.txt",
        "\"Run stops\",\"a\",\"b\"\n0,50,10\n1,50,9\n2,50,10\n4,50,10\n8,50,25\n16,50,45\n32,50,50\n");
    CompareStrainsLogic logic;
    const CompareMessage message =
        logic.AddFiles({Example("example.txt"), stops, Example("resistant.txt")});
    EXPECT_EQ(message.text,
              stops +
                  ": added, though Run stopped on its rows (Degree of freedom = 0, stop!): the "
                  "maximum-likelihood fits (box \"Fit\") fit its line.");
    EXPECT_TRUE(message.warning);
    ASSERT_EQ(logic.Set().Size(), 3);

    const std::string classicProblem =
        "Run stopped on these data (Degree of freedom = 0, stop!); only the maximum-likelihood fits "
        "take them.";
    EXPECT_EQ(FitStatusText(logic.Rows()[1].status), classicProblem);
    EXPECT_EQ(logic.Table().rows[1][1].text, "Not fitted: " + classicProblem);
    const std::string& classic = logic.TestsText();
    EXPECT_NE(
        classic.find("Left out of the tests, as their lines could not be fitted:\n  'Run stops': " +
                     classicProblem + "\n"),
        std::string::npos)
        << classic;
    EXPECT_NE(classic.find("  Equality of all lines: LR = "), std::string::npos) << classic;
    EXPECT_EQ(classic.find("'Run stops' and"), std::string::npos) << classic;
    // Its points are on the chart all the same.
    EXPECT_FALSE(
        MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Mortality).series[1].points.empty());

    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::MaximumLikelihood), "");
    EXPECT_EQ(FitStatusText(logic.Rows()[1].status), "");
    EXPECT_EQ(logic.Rows()[1].dosesUsed, 6);
    const std::string& ml = logic.TestsText();
    EXPECT_EQ(ml.find("Left out"), std::string::npos) << ml;
    EXPECT_NE(ml.find("over 3 pairs"), std::string::npos) << ml;
    EXPECT_NE(logic.ReportText().find("2. Run stops\r\n"), std::string::npos);
}

TEST(CompareStrainsLogic, AChangeOfReferenceTakesTheRatiosAgainstTheNewOne) {
    CompareStrainsLogic logic = ThreeStrains();
    const auto rr50 = [&](int row) { return logic.Rows()[row].levels[0].ratio; };
    ASSERT_TRUE(rr50(1));
    const double resistantToExample = rr50(1)->ratio;
    EXPECT_FALSE(rr50(0));
    logic.SetReference(1);
    EXPECT_FALSE(rr50(1));
    ASSERT_TRUE(rr50(0));
    EXPECT_TRUE(CloseTo(rr50(0)->ratio, 1 / resistantToExample, 12));
    EXPECT_EQ(logic.Table().names[1], logic.Set().Strains()[1].label + " (reference)");
    // Removing the reference makes the first remaining dataset the reference.
    logic.Remove(1);
    EXPECT_EQ(logic.Set().ReferenceIndex(), 0);
    EXPECT_EQ(logic.Set().Size(), 2);
}

TEST(CompareStrainsLogic, RemovingADatasetRepaintsNoneOfTheOthers) {
    CompareStrainsLogic logic = ThreeStrains();
    EXPECT_EQ(logic.Looks(), (std::vector<int>{0, 1, 2}));
    logic.Remove(0);
    EXPECT_EQ(logic.Looks(), (std::vector<int>{1, 2}));
    const StrainChart chart =
        MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines, logic.Looks());
    EXPECT_EQ(chart.series[1].colour, StrainColour(2));
    EXPECT_EQ(chart.series[1].marker, StrainMarkerOf(2));
    // The next dataset takes the look that was freed; a refused one takes none.
    logic.AddFiles({Fixture("more-dead.txt"), Example("example.txt")});
    EXPECT_EQ(logic.Looks(), (std::vector<int>{1, 2, 0}));
    std::vector<DoseRow> other = kExampleRows;
    other[5].deadCount = 45;
    logic.AddRun(SessionOfTypedRun(other));
    EXPECT_EQ(logic.Looks(), (std::vector<int>{1, 2, 0, 3}));
}

TEST(CompareStrainsLogic, TheChosenModelAndFitMakeEveryLineAndTest) {
    CompareStrainsLogic logic = ThreeStrains();
    const std::string probitTests = logic.TestsText();
    EXPECT_EQ(logic.SetFit(ResponseModel::Logit, CompareFit::MaximumLikelihood), "");
    EXPECT_EQ(logic.Model(), ResponseModel::Logit);
    EXPECT_EQ(logic.Fit(), CompareFit::MaximumLikelihood);
    const FitChoice logitMl{ResponseModel::Logit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed};
    for (int i = 0; i < logic.Set().Size(); ++i) {
        const ModelFit fit = FitModel(logic.Set().Strains()[i].dataset, logitMl);
        ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
        EXPECT_EQ(logic.Table().rows[i][4].full, PlainNumberText(fit.line.gValue));
        EXPECT_EQ(logic.Rows()[i].levels[0].lethalDose.dose, FitLethalDoseAt(fit, 50).dose);
    }
    EXPECT_NE(logic.TestsText(), probitTests);
    EXPECT_NE(logic.TestsText().find("logit lines"), std::string::npos);
    // Back to the Run's own fit: the table is the Run's again.
    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::Classic), "");
    EXPECT_EQ(logic.TestsText(), probitTests);
    EXPECT_EQ(
        PlainNumberText(logic.Rows()[0].levels[0].lethalDose.dose),
        PlainNumberText(FitLethalDoseAt(FitOrFail(RowsOf(logic.Set().Strains()[0].dataset)), 50).dose));
}

TEST(CompareStrainsLogic, ButtonsFollowTheDatasetsTheSelectionAndTheMainWindowsRun) {
    struct Case {
        int datasets;
        bool mainRun;
        int selected;
        CompareButtons expected;
    };
    // add files, add main data, remove, remove all, undo, up, down, reference, view, save,
    // add a table, save as workbook, export as data file
    const Case cases[] = {
        {0,
         false,
         -1,
         {true, false, false, false, false, false, false, false, false, false, true, false, false}},
        {0,
         true,
         -1,
         {true, true, false, false, false, false, false, false, false, false, true, false, false}},
        {1,
         false,
         0,
         {true, false, true, true, false, false, false, false, true, true, true, true, true}},
        {2,
         true,
         -1,
         {true, true, false, true, false, false, false, true, true, true, true, true, false}},
        {2, true, 1, {true, true, true, true, false, true, false, true, true, true, true, true, true}},
        {3, true, 1, {true, true, true, true, false, true, true, true, true, true, true, true, true}},
        {2,
         true,
         2,
         {true, true, false, true, false, false, false, true, true, true, true, true, false}},
    };
    const std::vector<std::string> examples = {Example("example.txt"), Example("resistant.txt"),
                                               Example("field.txt")};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.datasets << " datasets, selected " << c.selected);
        CompareStrainsLogic logic;
        logic.AddFiles(std::vector<std::string>(examples.begin(), examples.begin() + c.datasets));
        EXPECT_EQ(logic.Buttons(c.mainRun, c.selected), c.expected);
    }
}

// The file dialogs start in the folder of the file last chosen, with a name.
TEST(CompareStrainsLogic, FileDialogsStartInTheFolderLastUsed) {
    CompareStrainsLogic logic;
    EXPECT_EQ(logic.SuggestedPath("strains.txt"), "strains.txt");
    logic.UseFolderOf("/data/2026/field.txt");
    EXPECT_EQ(logic.Folder(), "/data/2026");
    EXPECT_EQ(logic.SuggestedPath("strains.txt"), "/data/2026/strains.txt");
    logic.UseFolderOf("report.txt");  // no folder: the last one stays
    EXPECT_EQ(logic.SuggestedPath("strains.pdf"), "/data/2026/strains.pdf");
}

TEST(CompareStrainsLogic, TheSavedPairIsNamedFromTheChosenName) {
    // A .txt or .csv ending in either case is replaced to form the partner's name. An unknown
    // ending stays, and .csv is appended for the table. A dot in a folder name or at the start of
    // the file name is not an ending.
    const std::pair<const char*, CompareSavePaths> cases[] = {
        {"/d/strains.txt", {"/d/strains.txt", "/d/strains.csv"}},
        {"/d/strains.TXT", {"/d/strains.TXT", "/d/strains.csv"}},
        {"/d/strains.csv", {"/d/strains.txt", "/d/strains.csv"}},
        {"/d/strains", {"/d/strains.txt", "/d/strains.csv"}},
        {"/d/strains.report", {"/d/strains.report", "/d/strains.report.csv"}},
        {"/d.x/strains", {"/d.x/strains.txt", "/d.x/strains.csv"}},
        {"/d/.strains", {"/d/.strains.txt", "/d/.strains.csv"}},
    };
    for (const auto& [chosen, expected] : cases) {
        const CompareSavePaths paths = CompareSavePathsOf(chosen);
        EXPECT_EQ(paths.report, expected.report) << chosen;
        EXPECT_EQ(paths.table, expected.table) << chosen;
    }
}

TEST(CompareStrainsLogic, SaveWritesTheReportAndTheTableWholeOrNeither) {
    const CompareStrainsLogic logic = ThreeStrains();
    TempFolder folder;
    const CompareSavePaths paths = CompareSavePathsOf((folder.Path() / "strains.txt").string());
    EXPECT_EQ(logic.Save(paths), "");
    EXPECT_EQ(ReadWholeFile(paths.report), logic.ReportText());
    // Every line of the report ends with CR LF, as the program's other text
    // files and the table beside it do.
    const std::string report = logic.ReportText();
    for (std::size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at + 1)) {
        ASSERT_GT(at, 0u);
        ASSERT_EQ(report[at - 1], '\r') << "line end at " << at;
    }
    EXPECT_EQ(report.back(), '\n');
    EXPECT_EQ(ReadWholeFile(paths.table), logic.TableCsv());
    EXPECT_NE(logic.ReportText().find("Parallelism of all lines"), std::string::npos);

    // A folder where the table should go: the report is not written either.
    const CompareSavePaths blocked = CompareSavePathsOf((folder.Path() / "other.txt").string());
    std::filesystem::create_directory(blocked.table);
    const std::string error = logic.Save(blocked);
    EXPECT_NE(error.find("other.csv"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(blocked.report));
}

TEST(CompareStrainsLogic, SaveNeverReplacesADataFileOfTheComparison) {
    // The pair's names are chosen in a dialog, and a link may stand there:
    // a data file of the comparison is never written over, and nothing is.
    TempFolder folder;
    const std::string example = ReadWholeFile(Example("example.txt"));
    const std::string reference = folder.Write("reference.txt", example);
    const std::string field = folder.Write("field.txt", ReadWholeFile(Example("field.txt")));
    CompareStrainsLogic logic;
    ASSERT_EQ(logic.AddFiles({reference, field}).text, "");
    std::filesystem::create_symlink("field.txt", folder.Path() / "linked.csv");
    const struct {
        CompareSavePaths paths;
        std::string reason;
    } cases[] = {
        {CompareSavePathsOf(reference),
         "Cannot write '" + reference + "': it is a data file of this comparison."},
        {CompareSavePathsOf((folder.Path() / "linked.txt").string()),
         "Cannot write '" + (folder.Path() / "linked.csv").string() + "': it is a symbolic link to '" +
             field + "', a data file of this comparison."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logic.Save(c.paths), c.reason);
        EXPECT_EQ(ReadWholeFile(reference), example);
        EXPECT_EQ(ReadWholeFile(field), ReadWholeFile(Example("field.txt")));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "reference.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "linked.txt"));
}

TEST(StrainChart, EachDatasetHasItsOwnColourAndMarkerAndTheReferenceIsMarked) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < kMaxStrains; ++i) {
        const ChartColour colour = StrainColour(i);
        // Packs a colour into one number so that it can be ordered in the set: red 1, green 2,
        // blue 3 becomes 65536 + 512 + 3 = 66051. The marker is the second half of the pair, so
        // two datasets may share a colour if their markers differ.
        seen.insert({colour.red * 65536 + colour.green * 256 + colour.blue,
                     static_cast<int>(StrainMarkerOf(i))});
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMaxStrains));
    // Neighbours differ in colour and in shape both.
    for (int i = 1; i < kMaxStrains; ++i) {
        EXPECT_NE(StrainColour(i), StrainColour(i - 1));
        EXPECT_NE(StrainMarkerOf(i), StrainMarkerOf(i - 1));
    }
}

TEST(StrainChart, PointsAndLinesLieWhereTheFitsPutThem) {
    CompareStrainsLogic logic = ThreeStrains();
    logic.SetReference(1);
    const StrainChart lines = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines);
    ASSERT_EQ(lines.series.size(), 3u);
    EXPECT_FALSE(lines.logarithmicX);
    for (std::size_t i = 0; i < 3; ++i) {
        const StrainChartSeries& s = lines.series[i];
        const StrainRow& row = logic.Rows()[i];
        EXPECT_EQ(s.label, row.label);
        EXPECT_EQ(s.reference, i == 1);
        ASSERT_EQ(s.line.size(), 2u);
        for (const ChartPoint& p : s.line) EXPECT_DOUBLE_EQ(p.y, row.interceptA + row.slopeB * p.x);
    }
    // The example's first treated dose: 6 of 50 dead, none in the control.
    const ChartPoint first = lines.series[0].points.front();
    EXPECT_DOUBLE_EQ(first.x, std::log10(2.6));
    EXPECT_DOUBLE_EQ(first.y, ExactProbit(6.0 / 50));
    // The field strain's control: 3 of 50; its first dose 7 of 50.
    EXPECT_DOUBLE_EQ(lines.series[2].points.front().y,
                     ExactProbit((7.0 / 50 - 3.0 / 50) / (1 - 3.0 / 50)));

    const StrainChart mortality = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Mortality);
    EXPECT_TRUE(mortality.logarithmicX);
    for (std::size_t i = 0; i < 3; ++i) {
        const StrainChartSeries& s = mortality.series[i];
        const StrainRow& row = logic.Rows()[i];
        for (const ChartPoint& p : s.line) {
            EXPECT_NEAR(p.y, 100 * NormalCdf(row.interceptA + row.slopeB * std::log10(p.x) - 5), 1e-9);
        }
        // Every treated dose is a point, 0 % and 100 % included.
        EXPECT_EQ(static_cast<int>(s.points.size()),
                  static_cast<int>(logic.Set().Strains()[i].dataset.treated.size()));
    }
    EXPECT_DOUBLE_EQ(mortality.series[0].points.front().y, 12);
}

}  // namespace

namespace {

// The printed report holds the table in full, every digit, in blocks that
// each begin with the datasets' names; then the tests and the chart.
TEST(CompareStrainsLogic, ThePrintedReportHoldsTheWholeTableTheTestsAndTheChart) {
    CompareStrainsLogic logic = ThreeStrains();
    ASSERT_EQ(logic.SetLevels("25, 50, 90"), "");
    ASSERT_EQ(logic.SetLabel(2, "Field <2026> & co").text, "");
    const std::string html = logic.PrintHtml("chart.png");
    const auto count = [&](const std::string& what) {
        int n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
            ++n;
        return n;
    };
    // The lines' block and one block per level, each with a row per dataset.
    EXPECT_EQ(count("<table"), 4);
    EXPECT_EQ(count("<th align=\"left\">Dataset</th>"), 4);
    // In each block, and wherever the tests name it.
    int inTests = 0;
    const std::string& tests = logic.TestsText();
    for (std::size_t at = tests.find("Field <2026>"); at != std::string::npos;
         at = tests.find("Field <2026>", at + 1))
        ++inTests;
    EXPECT_GT(inTests, 0);
    EXPECT_EQ(count("Field &lt;2026&gt; &amp; co"), 4 + inTests);
    for (const std::string& column : logic.Table().header) {
        EXPECT_NE(html.find("<th>" + column + "</th>"), std::string::npos) << column;
    }
    for (const auto& row : logic.Table().rows) {
        for (const StrainTableCell& cell : row) {
            if (cell.full.empty()) continue;
            EXPECT_NE(html.find(">" + cell.full + "<"), std::string::npos) << cell.full;
        }
    }
    EXPECT_NE(html.find("Equality of all lines"), std::string::npos);
    EXPECT_NE(html.find("Parallelism with the reference"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"chart.png\">"), std::string::npos);
    EXPECT_NE(html.find("LD levels (%): 25, 50, 90"), std::string::npos);
}

TEST(StrainChart, TheLegendNamesEveryDatasetWholeUpTo40Characters) {
    const std::string forty(40, 'x');
    EXPECT_EQ(LegendLabel(forty, false), forty);
    EXPECT_EQ(LegendLabel(forty + "y", false), std::string(39, 'x') + "\u2026");
    EXPECT_EQ(LegendLabel("Lab", true), "Lab (reference)");
    // Counted in characters: forty letters of two bytes each are whole.
    std::string accented;
    for (int i = 0; i < 40; ++i) accented += "\u00e9";
    EXPECT_EQ(LegendLabel(accented, false), accented);
    EXPECT_EQ(LegendLabel(accented + "e", false), accented.substr(0, 78) + "\u2026");

    CompareStrainsLogic logic = ThreeStrains();
    logic.SetReference(1);
    const StrainChart chart = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines);
    EXPECT_EQ(chart.series[1].legend, LegendLabel(logic.Set().Strains()[1].label, true));
    // The reference is drawn last, over every other dataset.
    EXPECT_EQ(StrainDrawingOrder(chart), (std::vector<int>{0, 2, 1}));
}

TEST(StrainChart, TheLegendTakesAsManyColumnsAsFitBelowOrBesideThePlot) {
    const struct {
        const char* what;
        std::vector<double> widths;
        double width, height;
        StrainLegendLayout expected;
    } cases[] = {
        {"three in a row below", {100, 120, 90}, 500, 400, {false, 3, 1, {100, 120, 90}, 330, 16}},
        // Twenty entries of 250: two columns of ten rows below the plot.
        {"twenty below", std::vector<double>(20, 250), 520, 450, {false, 2, 10, {250, 250}, 510, 160}},
        // A column's width is its widest entry's; 5 in 4 columns of 2 rows fill 3.
        {"no empty column", {50, 80, 50, 50, 60}, 220, 400, {false, 3, 2, {80, 50, 60}, 210, 32}},
        // A wide, low chart: beside the plot leaves it more room.
        {"beside a wide chart",
         std::vector<double>(20, 200),
         1400,
         200,
         {true, 2, 10, {200, 200}, 410, 160}},
        // Wider than the chart: one column, all the same.
        {"too wide", {600}, 500, 400, {false, 1, 1, {600}, 600, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrainLegendLayout layout = LayOutStrainLegend(c.widths, 16, c.width, c.height, 10);
        EXPECT_EQ(layout.beside, c.expected.beside);
        EXPECT_EQ(layout.columns, c.expected.columns);
        EXPECT_EQ(layout.rows, c.expected.rows);
        EXPECT_EQ(layout.columnWidths, c.expected.columnWidths);
        EXPECT_DOUBLE_EQ(layout.width, c.expected.width);
        EXPECT_DOUBLE_EQ(layout.height, c.expected.height);
    }
    EXPECT_EQ(LayOutStrainLegend({}, 16, 500, 400, 10).rows, 0);
}

// A screen reader reads the chart as text: each dataset, whether it is the
// reference, its line and its LD50, or why it has none.
TEST(StrainChart, TheTextAlternativeGivesEachDatasetsLineAndLD50) {
    CompareStrainsLogic logic = ThreeStrains();
    ASSERT_EQ(logic.SetLevels("90"), "");  // LD50 from the line, not from the table
    const StrainChart chart = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines);
    const std::string text =
        StrainChartDescription(chart, logic.Set(), logic.Rows(), logic.NotFittedTexts());
    EXPECT_NE(text.find("Probit lines of the datasets: Probit against log10(dose), 3 datasets."),
              std::string::npos)
        << text;
    // The example: a = 2.11253..., b = 4.21319..., LD50 4.845 (the Run's 4.84549...).
    EXPECT_NE(text.find(logic.Set().Strains()[0].label + ", the reference: 5 observed points; line "
                                                         "Probit = 2.113 + 4.213 x "
                                                         "log10(dose), LD50 4.845."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n" + logic.Set().Strains()[1].label + ": "), std::string::npos) << text;
    EXPECT_EQ(StrainChartDescription(MakeStrainChart(StrainSet(), {}, StrainChartView::Lines),
                                     StrainSet(), {}, {}),
              "No datasets yet: the chart is empty.");
}

}  // namespace
