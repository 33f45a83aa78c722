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
#include "input/analysed_file.h"
#include "input/data_file_reader.h"
#include "tests/test_support.h"

namespace {

std::string Example(const char* name) { return std::string(PROBIT_EXAMPLES_DIR) + "/" + name; }
std::string Fixture(const char* name) { return std::string(PROBIT_TEST_DATA_DIR) + "/" + name; }

CompareStrainsLogic ThreeStrains() {
    CompareStrainsLogic logic;
    EXPECT_EQ(logic.AddFiles({Example("example.txt"), Example("resistant.txt"), Example("field.txt")}),
              "");
    return logic;
}

TEST(CompareStrainsLogic, ARefusedFileIsNamedOnceAndTheOthersAreAddedInOrder) {
    CompareStrainsLogic logic;
    const std::string refused = Fixture("more-dead.txt");
    const std::string message =
        logic.AddFiles({Example("example.txt"), refused, Example("resistant.txt")});
    // The reader's own message, which names the file.
    EXPECT_EQ(message, AnalyseDataFile(refused).problem);
    EXPECT_NE(message.find("more-dead.txt"), std::string::npos) << message;
    ASSERT_EQ(logic.Set().Size(), 2);
    EXPECT_EQ(logic.Set().Strains()[0].filePath, Example("example.txt"));
    EXPECT_EQ(logic.Set().Strains()[1].filePath, Example("resistant.txt"));
    EXPECT_EQ(logic.Set().ReferenceIndex(), 0);
    // Each refused file has a line of its own in the one message.
    const std::string twice = CompareStrainsLogic().AddFiles({refused, Fixture("non-numeric.txt")});
    EXPECT_NE(twice.find("more-dead.txt"), std::string::npos);
    EXPECT_NE(twice.find("\n"), std::string::npos);
    EXPECT_NE(twice.find("non-numeric.txt"), std::string::npos);
}

TEST(CompareStrainsLogic, AFileWithRowsLeftOutIsAddedAndTheMessageSaysSo) {
    CompareStrainsLogic logic;
    const std::string message = logic.AddFiles({Fixture("rows-25.txt")});
    EXPECT_EQ(logic.Set().Size(), 1);
    EXPECT_NE(message.find("rows-25.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("were not read"), std::string::npos) << message;
}

TEST(CompareStrainsLogic, TheDatasetsStopAtTheMostAComparisonTakes) {
    CompareStrainsLogic logic;
    std::vector<std::string> paths(kMaxStrains, Example("example.txt"));
    EXPECT_EQ(logic.AddFiles(paths), "");
    EXPECT_FALSE(logic.Buttons(true, -1).addFiles);
    EXPECT_FALSE(logic.Buttons(true, -1).addMainData);
    const std::string message = logic.AddFiles({Example("resistant.txt")});
    EXPECT_EQ(logic.Set().Size(), kMaxStrains);
    EXPECT_NE(message.find("At most 20"), std::string::npos) << message;
}

TEST(CompareStrainsLogic, TheMainWindowsRunIsAddedUnderItsFileOrAsTypedData) {
    CompareStrainsLogic logic;
    AnalysisState typed = RunOrFail(kExampleRows);
    EXPECT_EQ(logic.AddRun(typed), "");
    AnalysedFile file = AnalyseDataFile(Example("resistant.txt"));
    EXPECT_EQ(logic.AddRun(file.state), "");
    ASSERT_EQ(logic.Set().Size(), 2);
    EXPECT_EQ(logic.Set().Strains()[0].label, "Typed data");
    EXPECT_EQ(logic.Set().Strains()[0].filePath, "");
    EXPECT_EQ(logic.Set().Strains()[1].label, file.state.dataTitle);
    EXPECT_EQ(logic.Set().Strains()[1].filePath, Example("resistant.txt"));
    // A file read after the Run holds other rows than the Run's: the dataset
    // is still the Run's, by every fit.
    AnalysisState later = AnalyseDataFile(Example("example.txt")).state;
    ASSERT_TRUE(ReadDataFile(later, Example("field.txt")).Ok());
    EXPECT_EQ(logic.AddRun(later), "");
    ASSERT_EQ(logic.Set().Size(), 3);
    EXPECT_EQ(logic.Set().Strains()[2].label, kMainWindowRunLabel);
    EXPECT_EQ(logic.Set().Strains()[2].filePath, "");
    EXPECT_EQ(logic.SetFit(ResponseModel::Logit, CompareFit::MaximumLikelihood), "");
    const ModelFit example = FitModel(AnalyseDataFile(Example("example.txt")).state,
                                      FitChoiceOf(ResponseModel::Logit, CompareFit::MaximumLikelihood));
    EXPECT_EQ(logic.Rows()[2].slopeB, example.SlopeB());
    EXPECT_EQ(logic.Rows()[2].levels[0].lethalDose.dose, FitLethalDoseAt(example, 50).dose);
    logic.Remove(2);
    // A Run that did not complete is not a dataset.
    EXPECT_NE(logic.AddRun(AnalysisState()), "");
    EXPECT_EQ(logic.Set().Size(), 2);
}

TEST(CompareStrainsLogic, ABadLevelsEntryIsNamedAndTheLastGoodLevelsStay) {
    CompareStrainsLogic logic = ThreeStrains();
    EXPECT_EQ(logic.SetLevels("25 50,95"), "");
    EXPECT_EQ(logic.LevelsText(), "25, 50, 95");
    const std::vector<std::string> header = logic.Table().header;
    EXPECT_NE(std::find(header.begin(), header.end(), "LD25"), header.end());
    EXPECT_NE(std::find(header.begin(), header.end(), "RR95 95% limits"), header.end());
    for (const char* bad : {"25, 150", "25, fifty", "0", ""}) {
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
    EXPECT_NE(logic.Table().rows[1][0].find("(reference)"), std::string::npos);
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
    const StrainChart chart = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines,
                                              logic.Looks());
    EXPECT_EQ(chart.series[1].colour, StrainColour(2));
    EXPECT_EQ(chart.series[1].marker, StrainMarkerOf(2));
    // The next dataset takes the look that was freed; a refused one takes none.
    logic.AddFiles({Fixture("more-dead.txt"), Example("example.txt")});
    EXPECT_EQ(logic.Looks(), (std::vector<int>{1, 2, 0}));
    logic.AddRun(RunOrFail(kExampleRows));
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
        const ModelFit fit = FitModel(logic.Set().Strains()[i].state, logitMl);
        ASSERT_TRUE(fit.Fitted()) << fit.problem;
        EXPECT_EQ(logic.Table().rows[i][5], PlainNumberText(fit.line.gValue));
        EXPECT_EQ(logic.Rows()[i].levels[0].lethalDose.dose, FitLethalDoseAt(fit, 50).dose);
    }
    EXPECT_NE(logic.TestsText(), probitTests);
    EXPECT_NE(logic.TestsText().find("logit lines"), std::string::npos);
    // Back to the Run's own fit: the table is the Run's again.
    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::Classic), "");
    EXPECT_EQ(logic.TestsText(), probitTests);
    EXPECT_EQ(PlainNumberText(logic.Rows()[0].levels[0].lethalDose.dose),
              PlainNumberText(logic.Set().Strains()[0].state.lethalDose[kLethalRowLD50]));
}

TEST(CompareStrainsLogic, ButtonsFollowTheDatasetsTheSelectionAndTheMainWindowsRun) {
    struct Case {
        int datasets;
        bool mainRun;
        int selected;
        CompareButtons expected;
    };
    const Case cases[] = {
        {0, false, -1, {true, false, false, false, false, false}},
        {0, true, -1, {true, true, false, false, false, false}},
        {1, false, 0, {true, false, true, false, true, true}},
        {2, true, -1, {true, true, false, true, true, true}},
        {2, true, 2, {true, true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.datasets << " datasets, selected " << c.selected);
        CompareStrainsLogic logic;
        logic.AddFiles(std::vector<std::string>(c.datasets, Example("example.txt")));
        EXPECT_EQ(logic.Buttons(c.mainRun, c.selected), c.expected);
    }
}

TEST(CompareStrainsLogic, TheSavedPairIsNamedFromTheChosenName) {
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
    ASSERT_EQ(logic.AddFiles({reference, field}), "");
    std::filesystem::create_symlink("field.txt", folder.Path() / "linked.csv");
    const struct {
        CompareSavePaths paths;
        std::string reason;
    } cases[] = {
        {CompareSavePathsOf(reference), "Cannot write '" + reference + "': it is a data file of this comparison."},
        {CompareSavePathsOf((folder.Path() / "linked.txt").string()),
         "Cannot write '" + (folder.Path() / "linked.csv").string() + "': it is a symbolic link to '" + field +
             "', a data file of this comparison."},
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

    const StrainChart mortality =
        MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Mortality);
    EXPECT_TRUE(mortality.logarithmicX);
    for (std::size_t i = 0; i < 3; ++i) {
        const StrainChartSeries& s = mortality.series[i];
        const StrainRow& row = logic.Rows()[i];
        for (const ChartPoint& p : s.line) {
            EXPECT_NEAR(p.y, 100 * NormalCdf(row.interceptA + row.slopeB * std::log10(p.x) - 5),
                        1e-9);
        }
        // Every treated dose is a point, 0 % and 100 % included.
        EXPECT_EQ(static_cast<int>(s.points.size()),
                  logic.Set().Strains()[i].state.datasetRowCount - 1);
    }
    EXPECT_DOUBLE_EQ(mortality.series[0].points.front().y, 12);
}

}  // namespace
