#include "output/save_operation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "core/probit_fit.h"
#include "input/data_file_reader.h"
#include "output/normal_curve_writer.h"
#include "tests/golden_files.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::vector<DoseRow> kExample = {
    {0, 49, 0}, {2.6, 50, 6}, {3.8, 48, 16}, {5.1, 46, 24}, {7.7, 49, 42}, {10.2, 50, 44}};

// Control mortality 0.1; dose 2 is dropped (corrected mortality 0).
const std::vector<DoseRow> kDroppedDose = {
    {0, 50, 5}, {1, 50, 8}, {2, 50, 5}, {4, 50, 20}, {8, 50, 35}, {16, 50, 46}};

// Large doses: 100000 exactly, and one with 15 significant digits that does not
// fit its column in Table 1.
const std::vector<DoseRow> kLargeDoses = {
    {0, 50, 0}, {100000, 50, 10}, {123456.789012345, 50, 15}, {400000, 50, 30}, {800000, 50, 45}};

const std::vector<DoseRow> kHeterogeneous = {
    {0, 50, 0}, {1, 50, 5}, {2, 50, 30}, {4, 50, 12}, {8, 50, 45}, {16, 50, 38}};

// g far above 1: the fiducial limits cannot exist.
const std::vector<DoseRow> kFlat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

// Doses from 0.0001 to 0.01 with an LD50 of about 0.0012, as for a pyrethroid on
// mosquito larvae: limits far below 1.
const std::vector<DoseRow> kSmallDoses = {{0, 50, 0},      {0.0001, 50, 3}, {0.0003, 50, 9},
                                          {0.001, 50, 22}, {0.003, 50, 36}, {0.01, 50, 47}};

// A very flat line: b about 0.01, g about 120, LD50 about 562; the doses of
// LD99.9 and of probit 9 lie beyond the range of numbers.
const std::vector<DoseRow> kVeryFlat = {
    {0, 100, 0}, {1, 100, 49}, {10, 100, 49}, {100, 100, 50}, {1000, 100, 50}};

const SaveClock kClock{"12/16/2026", "09:30:00", "12/16/2026 09:30:00"};

const char* const kSuffixes[] = {"-0_output.txt", "-1_fig.txt", "-data.txt",
                                 "-2_Normal density-Probit.txt",
                                 "-3_Normal density-LogDoseTested.txt"};

AnalysisState Analysed(const std::vector<DoseRow>& rows) {
    AnalysisState state;
    RunResult run = RunAnalysis(state, rows, static_cast<double>(rows.size()));
    EXPECT_TRUE(run.Completed()) << run.message;
    return state;
}

SaveResult SaveTyped(AnalysisState& state, const fs::path& file, const std::string& title) {
    return SaveOutput(state, {title, file.string(), kClock});
}

}  // namespace

TEST(SaveOutput, TheExampleMatchesItsExpectedFiles) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / "example.txt", "Toxicity test of the example");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    EXPECT_EQ(save.messageTitle, "Task completed");
    EXPECT_EQ(save.message, "File saved. Congratulation!");
    EXPECT_EQ(save.reportPath, (folder.Path() / "example-0_output.txt").string());
    EXPECT_EQ(state.fileStem, (folder.Path() / "example").string());
    for (const char* suffix : kSuffixes) {
        ExpectGolden(folder.Path() / (std::string("example") + suffix), std::string("example") + suffix);
    }

    // The spots a reader checks first.
    const std::vector<std::string> report = CrLfLines(ReadWholeFile(folder.Path() / "example-0_output.txt"));
    EXPECT_EQ(report[10].substr(0, 18), " 2.6        .41497");  // log10(2.6) to 5 decimals after stop 12
    EXPECT_EQ(report[0], "Project : Toxicity test of the example");
    EXPECT_EQ(report[72], " Table 2. Fiducial limits of lethal doses ");
    EXPECT_EQ(report[81].substr(0, 34), "    88        1.0086        10    ");  // 10.2 as a whole number
    const std::string figure = ReadWholeFile(folder.Path() / "example-1_fig.txt");
    EXPECT_EQ(CrLfLines(figure)[2].substr(0, 16), " 2.6 , .414973 ,");
    EXPECT_EQ(CrLfLines(figure).size(), 7u);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "example-data.txt"),
              "\"Project: Toxicity test of the example\"\r\n\"User: Quendrel\"\r\n"
              "\"dose, sample size, no. dead\"\r\n0,49,0\r\n2.6,50,6\r\n3.8,48,16\r\n5.1,46,24\r\n"
              "7.7,49,42\r\n10.2,50,44\r\n");
}

TEST(SaveOutput, NormalCurvesHave200PointsPeakingAtTheMean) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "curves", "t").status, SaveStatus::Saved);
    const std::vector<std::string> probit = CrLfLines(ReadWholeFile(folder.Path() / "curves-2_Normal density-Probit.txt"));
    const std::vector<std::string> logDose =
        CrLfLines(ReadWholeFile(folder.Path() / "curves-3_Normal density-LogDoseTested.txt"));
    ASSERT_EQ(probit.size(), 204u);
    ASSERT_EQ(logDose.size(), 204u);
    EXPECT_EQ(probit[3].substr(0, 50), "LogDoseTested(1),EP(1),D(1),LogDoseTested(2),EP(2)");

    auto numbers = [](const std::string& line) {
        std::vector<double> values;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
        return values;
    };
    EXPECT_EQ(numbers(probit[4]).size(), 15u);   // 5 used doses
    EXPECT_EQ(numbers(logDose[4]).size(), 45u);  // 15 lethal-dose rows

    // Point 100 of the first probit curve sits at the expected probit, at the peak density.
    const std::vector<double> middle = numbers(probit[103]);
    const double sd = std::sqrt(state.expectedProbitVariance[1]);
    EXPECT_NEAR(middle[1], state.expectedProbit[1], 1e-12);
    EXPECT_TRUE(CloseTo(middle[2], 1 / (std::sqrt(6.28318530717958) * sd), 12));
    // Point 200 is the upper end, mean + 3.5 sd.
    EXPECT_TRUE(CloseTo(numbers(probit[203])[1], state.expectedProbit[1] + 3.5 * sd, 12));
    EXPECT_EQ(numbers(logDose[103])[1], state.lethalProbit[1]);
}

TEST(SaveOutput, LargeDosesAndTheColumnOverflow) {
    TempFolder folder;
    AnalysisState state = Analysed(kLargeDoses);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "large.txt", "Large doses").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "large-0_output.txt", "large-0_output.txt");
    const std::vector<std::string> report = CrLfLines(ReadWholeFile(folder.Path() / "large-0_output.txt"));
    // The 15-digit dose pushes the rest of its row onto a new line, starting at the stop.
    EXPECT_EQ(report[10].substr(0, 22), " 100000     5         ");
    EXPECT_EQ(report[11], " 123456.789012345 ");
    EXPECT_EQ(report[12].substr(0, 22), "            5.09151   ");
    // A dose of exactly 100000 is a whole number in Table 2.
    EXPECT_EQ(report[77].substr(0, 36), "    20        5             100000  ");
}

TEST(SaveOutput, DroppedDoseAndHeterogeneousData) {
    TempFolder folder;
    AnalysisState dropped = Analysed(kDroppedDose);
    ASSERT_EQ(dropped.usedDoseCount, 4);
    ASSERT_EQ(SaveTyped(dropped, folder.Path() / "dropped.txt", "Dropped dose").status, SaveStatus::Saved);
    for (const char* suffix : {"-0_output.txt", "-1_fig.txt", "-data.txt"}) {
        ExpectGolden(folder.Path() / (std::string("dropped") + suffix), std::string("dropped") + suffix);
    }
    // The saved data file reads back and gives the same regression.
    AnalysisState reread;
    ASSERT_TRUE(ReadDataFile(reread, (folder.Path() / "dropped-data.txt").string()).Ok());
    EXPECT_EQ(reread.dataTitle, "Project: Dropped dose");
    ASSERT_TRUE(RunFileData(reread).Completed());
    EXPECT_EQ(reread.usedDoseCount, 4);
    EXPECT_EQ(reread.interceptA, dropped.interceptA);
    EXPECT_EQ(reread.slopeB, dropped.slopeB);
    EXPECT_EQ(reread.chiSquare, dropped.chiSquare);

    AnalysisState heterogeneous = Analysed(kHeterogeneous);
    ASSERT_GT(heterogeneous.heterogeneityFactor, 1);
    ASSERT_EQ(SaveTyped(heterogeneous, folder.Path() / "hetero.txt", "Heterogeneous").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "hetero-0_output.txt", "hetero-0_output.txt");
}

TEST(SaveOutput, SmallDosesKeepTwoSignificantDigits) {
    TempFolder folder;
    AnalysisState state = Analysed(kSmallDoses);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "small.txt", "Small doses").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "small-0_output.txt", "small-0_output.txt");
    const std::vector<std::string> report = CrLfLines(ReadWholeFile(folder.Path() / "small-0_output.txt"));
    const auto row = [&](const std::string& start) {
        for (const std::string& line : report) {
            if (line.rfind(start, 0) == 0) return line;
        }
        return std::string("<no line starting with '" + start + "'>");
    };
    // Table 2: dose .0003 with limits .00019 and .00042 (not .0002 and .0004).
    EXPECT_EQ(row("    18       -3.52288"),
              "    18       -3.52288       .0003         .00019          .00042 ");
    // Table 5: LD1 .000036 (.000014 to .000068), not .0000 and an upper limit of 0.
    EXPECT_EQ(row("    1         -4.4424"),
              "    1         -4.4424       .000036           .000014         .000068 ");
    // Values with two digits already are as before: LD90 .008, upper limit .015.
    EXPECT_EQ(row("    90        -2.0977"),
              "    90        -2.0977       .008              .0052           .015 ");
}

TEST(SaveOutput, AVeryFlatLineWritesUnavailableWhereADoseIsBeyondNumbers) {
    TempFolder folder;
    AnalysisState state = Analysed(kVeryFlat);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "veryflat.txt", "Very flat").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "veryflat-0_output.txt", "veryflat-0_output.txt");
    const std::string report = ReadWholeFile(folder.Path() / "veryflat-0_output.txt");
    EXPECT_NE(report.find(" LD(50): 562.32"), std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);
    EXPECT_EQ(report.find("inf"), std::string::npos);
}

TEST(SaveOutput, TheDataFileKeepsEveryTypedRowAsTyped) {
    // A control with half an insect counted dead, a row at the control's
    // mortality and a row with every insect dead: the fit drops both rows, the
    // data file keeps them, and the control's dead count unrounded.
    const std::vector<DoseRow> typed = {{0, 40, 2.5}, {1, 40, 2.5}, {2, 40, 12},
                                        {4, 40, 25},  {8, 40, 36},  {16, 40, 40}};
    TempFolder folder;
    AnalysisState state = Analysed(typed);
    ASSERT_EQ(state.usedDoseCount, 3);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "all.txt", "All rows").status, SaveStatus::Saved);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "all-data.txt"),
              "\"Project: All rows\"\r\n\"User: Quendrel\"\r\n\"dose, sample size, no. dead\"\r\n"
              "0,40,2.5\r\n1,40,2.5\r\n2,40,12\r\n4,40,25\r\n8,40,36\r\n16,40,40\r\n");

    AnalysisState reread;
    ASSERT_TRUE(ReadDataFile(reread, (folder.Path() / "all-data.txt").string()).Ok());
    const std::vector<DoseRow> rows = FileRows(reread);
    ASSERT_EQ(rows.size(), typed.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].dose, typed[i].dose) << i;
        EXPECT_EQ(rows[i].sampleSize, typed[i].sampleSize) << i;
        EXPECT_EQ(rows[i].deadCount, typed[i].deadCount) << i;
    }
    ASSERT_TRUE(RunFileData(reread).Completed());
    EXPECT_EQ(reread.controlMortality, state.controlMortality);
    EXPECT_EQ(reread.usedDoseCount, state.usedDoseCount);
    EXPECT_EQ(reread.interceptA, state.interceptA);
    EXPECT_EQ(reread.slopeB, state.slopeB);
    EXPECT_EQ(reread.chiSquare, state.chiSquare);
    EXPECT_EQ(reread.lethalDose[kLethalRowLD50], state.lethalDose[kLethalRowLD50]);
}

TEST(SaveOutput, GOfOneOrMoreWritesNoLimitsOfAnEarlierRun) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "same.txt", "First").status, SaveStatus::Saved);
    ASSERT_TRUE(fs::exists(folder.Path() / "same-3_Normal density-LogDoseTested.txt"));

    ASSERT_TRUE(RunAnalysis(state, kFlat, 4).Completed());
    ASSERT_GE(state.gValue, 1);
    SaveResult save = SaveTyped(state, folder.Path() / "same.txt", "Flat");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    ExpectGolden(folder.Path() / "same-0_output.txt", "flat-0_output.txt");
    const std::string report = ReadWholeFile(folder.Path() / "same-0_output.txt");
    EXPECT_EQ(report.find("LD(90)"), std::string::npos);
    EXPECT_NE(report.find(" Variance-covariance matrix:"), std::string::npos);
    EXPECT_NE(report.find(" Lower limit of 95% fiducial limits of LD(50): Unavailable \r\n"), std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);

    // The log-dose curves of the first Run are gone, and the message says why.
    EXPECT_TRUE(fs::exists(folder.Path() / "same-2_Normal density-Probit.txt"));
    EXPECT_FALSE(fs::exists(folder.Path() / "same-3_Normal density-LogDoseTested.txt"));
    EXPECT_EQ(save.message,
              "File saved. Congratulation!\n\n'same-3_Normal density-LogDoseTested.txt' was not written: "
              "the fiducial limits are unavailable (g is 1 or more).\n\nThe "
              "'same-3_Normal density-LogDoseTested.txt' of an earlier save was removed.");
}

TEST(SaveOutput, ZeroVarianceSkipsTheCurveFile) {
    AnalysisState state = Analysed(kExample);
    state.expectedProbitVariance[3] = 0;
    EXPECT_EQ(NormalCurvesProbitProblem(state), "a variance of 0 leaves no curve to draw");
    EXPECT_FALSE(WriteNormalCurvesProbit(state, "t", kClock));
    EXPECT_TRUE(WriteNormalCurvesLogDose1to99(state, "t", kClock));
}

TEST(SaveOutput, FileNamesAndTitles) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    // Only an exact ".txt" ending is dropped.
    ASSERT_EQ(SaveTyped(state, folder.Path() / "TEST1.TXT", "t").status, SaveStatus::Saved);
    EXPECT_TRUE(fs::exists(folder.Path() / "TEST1.TXT-0_output.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "TEST1.TXT-data.txt"));

    // A quote or a line break cannot break a quoted field; the report keeps the quote.
    ASSERT_EQ(SaveTyped(state, folder.Path() / "q.txt", "Test of \"Brand\"\nline two").status, SaveStatus::Saved);
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-0_output.txt"))[0], "Project : Test of \"Brand\" line two");
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-data.txt"))[0], "\"Project: Test of 'Brand' line two\"");
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-2_Normal density-Probit.txt"))[0], "\"Test of 'Brand' line two\"");
    AnalysisState reread;
    EXPECT_TRUE(ReadDataFile(reread, (folder.Path() / "q-data.txt").string()).Ok());

    // An empty title still gives the quoted "Project: ".
    ASSERT_EQ(SaveTyped(state, folder.Path() / "e.txt", "").status, SaveStatus::Saved);
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "e-data.txt"))[0], "\"Project: \"");
}

TEST(SaveOutput, FileDataGoBesideTheDataFileWithoutADataFile) {
    TempFolder folder;
    const std::string path = folder.Write("trial.txt", ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt"));
    AnalysisState state;
    ASSERT_TRUE(ReadDataFile(state, path).Ok());
    ASSERT_TRUE(RunFileData(state).Completed());
    SaveResult save = SaveOutput(state, {"ignored", "", kClock});
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    EXPECT_EQ(save.reportPath, (folder.Path() / "trial-0_output.txt").string());
    EXPECT_FALSE(fs::exists(folder.Path() / "trial-data.txt"));
    EXPECT_EQ(CrLfLines(ReadWholeFile(save.reportPath))[0],
              "Project : Toxicity test of the built-in example: mortality of insects by dose");
    EXPECT_EQ(save.writtenFiles.size(), 4u);
}

TEST(SaveOutput, NothingIsWrittenBeforeARunOrWithoutAName) {
    TempFolder folder;
    AnalysisState fresh;
    SaveResult notRun = SaveTyped(fresh, folder.Path() / "x.txt", "t");
    EXPECT_EQ(notRun.status, SaveStatus::NotRun);
    EXPECT_EQ(notRun.message, "Run the analysis first.");

    AnalysisState state = Analysed(kExample);
    SaveResult cancelled = SaveOutput(state, {"t", "", kClock});
    EXPECT_EQ(cancelled.status, SaveStatus::Cancelled);
    EXPECT_EQ(cancelled.message, "");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SaveOutput, AFailedSaveLeavesTheEarlierFilesAsTheyWere) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "keep.txt", "Earlier").status, SaveStatus::Saved);
    const fs::path report = folder.Path() / "keep-0_output.txt";
    const std::string before = ReadWholeFile(report);

    // A folder where a later file of the set belongs: nothing of the set is replaced.
    fs::remove(folder.Path() / "keep-1_fig.txt");
    fs::create_directory(folder.Path() / "keep-1_fig.txt");
    ASSERT_TRUE(RunAnalysis(state, kHeterogeneous, 6).Completed());
    SaveResult blocked = SaveTyped(state, folder.Path() / "keep.txt", "Later");
    EXPECT_EQ(blocked.status, SaveStatus::Failed);
    EXPECT_EQ(blocked.message, "Cannot write '" + (folder.Path() / "keep-1_fig.txt").string() +
                                   "': a folder of that name is in the way. The output was not saved.");
    EXPECT_EQ(ReadWholeFile(report), before);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST(SaveOutput, ANameNearTheFileSystemsLimitIsSaved) {
    // The longest output name, the stem and "-3_Normal density-LogDoseTested.txt",
    // is 255 characters: the limit of most file systems.
    TempFolder folder;
    const std::string stem(255 - std::strlen("-3_Normal density-LogDoseTested.txt"), 'n');
    AnalysisState state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / (stem + ".txt"), "Long name");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    for (const char* suffix : kSuffixes) EXPECT_TRUE(fs::exists(folder.Path() / (stem + suffix))) << suffix;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 5);
}

TEST(SaveOutput, AFileReachedThroughALinkIsReplacedWhereItIs) {
    TempFolder folder;
    const fs::path store = folder.Path() / "store";
    fs::create_directory(store);
    std::ofstream(store / "report.txt") << "old report";
    std::ofstream(store / "figure.txt") << "old figure";
    // A relative link; a link to an absolute link; a link to a file not there yet.
    fs::create_symlink("store/report.txt", folder.Path() / "linked-0_output.txt");
    fs::create_symlink(store / "figure.txt", store / "figure-link");
    fs::create_symlink("store/figure-link", folder.Path() / "linked-1_fig.txt");
    fs::create_symlink("store/data.txt", folder.Path() / "linked-data.txt");

    AnalysisState state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / "linked.txt", "Linked");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    for (const char* name : {"linked-0_output.txt", "linked-1_fig.txt", "linked-data.txt"}) {
        EXPECT_TRUE(fs::is_symlink(folder.Path() / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(store / "figure-link"));
    EXPECT_EQ(ReadWholeFile(store / "report.txt").rfind("Project : Linked\r\n", 0), 0u);
    EXPECT_EQ(ReadWholeFile(store / "figure.txt").rfind("dose,log(dose),", 0), 0u);
    EXPECT_EQ(ReadWholeFile(store / "data.txt").rfind("\"Project: Linked\"\r\n", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(store), fs::directory_iterator()), 4);
}

TEST(SaveOutput, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "kept.txt", "First").status, SaveStatus::Saved);
    const struct {
        const char* name;
        fs::perms permissions;
    } files[] = {
        {"kept-0_output.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"kept-1_fig.txt", fs::perms::owner_read | fs::perms::owner_write},
        {"kept-data.txt", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read},
    };
    for (const auto& file : files) fs::permissions(folder.Path() / file.name, file.permissions);

    ASSERT_EQ(SaveTyped(state, folder.Path() / "kept.txt", "Second").status, SaveStatus::Saved);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "kept-0_output.txt").rfind("Project : Second\r\n", 0), 0u);
    for (const auto& file : files) {
        EXPECT_EQ(fs::status(folder.Path() / file.name).permissions(), file.permissions) << file.name;
    }
}

TEST(SaveOutputDeathTest, AReadOnlyFolderLeavesTheReportByteForByte) {
    TempFolder folder;
    AnalysisState state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "ro.txt", "Earlier").status, SaveStatus::Saved);
    const fs::path report = folder.Path() / "ro-0_output.txt";
    const std::string before = ReadWholeFile(report);
    ASSERT_TRUE(RunAnalysis(state, kHeterogeneous, 6).Completed());
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // In a child process, so that a test run as root can give up the right to
    // write into a read-only folder.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
            SaveResult save = SaveTyped(state, folder.Path() / "ro.txt", "Later");
            std::cerr << save.message << std::endl;
            std::_Exit(save.status == SaveStatus::Failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot write '.*ro-0_output.txt': Permission denied. The output was not saved.");
    EXPECT_EQ(ReadWholeFile(report), before);
}

TEST(SaveOutputDeathTest, FileDataInAFolderThatCannotBeWrittenCanGoToAChosenOne) {
    TempFolder folder;
    const fs::path examples = folder.Path() / "examples";
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directories(examples);
    fs::create_directories(elsewhere);
    const fs::path data = examples / "trial.txt";
    fs::copy_file(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt", data);
    AnalysisState state;
    ASSERT_TRUE(ReadDataFile(state, data.string()).Ok());
    ASSERT_TRUE(RunFileData(state).Completed());
    fs::permissions(examples, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(elsewhere, fs::perms::all);

    // In a child process, so that a test run as root can give up the right to
    // write into a read-only folder.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
            const SaveResult beside = SaveOutput(state, {"", "", kClock});
            std::cerr << beside.message << std::endl;
            if (beside.status != SaveStatus::Failed || !beside.folderNotWritable) std::_Exit(4);
            const SaveResult chosen =
                SaveOutput(state, {"", (elsewhere / "trial.txt").string(), kClock});
            std::_Exit(chosen.status == SaveStatus::Saved ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "Permission denied");
    // Nothing was left beside the data file, not even a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(examples), fs::directory_iterator()), 1);
    // The chosen folder gets the set of a data file: its description, no data file.
    const fs::path report = elsewhere / "trial-0_output.txt";
    EXPECT_EQ(CrLfLines(ReadWholeFile(report))[0],
              "Project : Toxicity test of the built-in example: mortality of insects by dose");
    EXPECT_TRUE(fs::exists(elsewhere / "trial-1_fig.txt"));
    EXPECT_FALSE(fs::exists(elsewhere / "trial-data.txt"));

    // A failure of another kind is not put down to the folder.
    fs::permissions(examples, fs::perms::owner_all, fs::perm_options::add);
    fs::create_directory(examples / "trial-1_fig.txt");
    const SaveResult blocked = SaveOutput(state, {"", "", kClock});
    EXPECT_EQ(blocked.status, SaveStatus::Failed);
    EXPECT_FALSE(blocked.folderNotWritable);
}
