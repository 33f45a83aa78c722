#include "output/save_operation.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/file_set_writer.h"
#include "output/normal_curve_writer.h"
#include "output/status_text.h"
#include "output/unfinished_save.h"
#include "tests/golden_files.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::vector<DoseRow>& kExample = kExampleRows;

// Control mortality 0.1; dose 2 is dropped (corrected mortality 0).
const std::vector<DoseRow> kDroppedDose = {{0, 50, 5},  {1, 50, 8},  {2, 50, 5},
                                           {4, 50, 20}, {8, 50, 35}, {16, 50, 46}};

// Large doses: 100000 exactly, and one with 15 significant digits that does not
// fit its column in Table 1.
const std::vector<DoseRow> kLargeDoses = {
    {0, 50, 0}, {100000, 50, 10}, {123456.789012345, 50, 15}, {400000, 50, 30}, {800000, 50, 45}};

const std::vector<DoseRow> kHeterogeneous = {{0, 50, 0},  {1, 50, 5},  {2, 50, 30},
                                             {4, 50, 12}, {8, 50, 45}, {16, 50, 38}};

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
                                 "-2_Normal density-Probit.txt", "-3_Normal density-LogDoseTested.txt"};

// A Run of typed rows that is expected to complete.
TypedRun Analysed(const std::vector<DoseRow>& rows) {
    return TypedRunOrFail(rows);
}

// A data file read and Run on, expected to complete.
AnalysedFile ReadAndRun(const std::string& path) {
    AnalysedFile file = AnalyseDataFile(path);
    EXPECT_TRUE(file.Ok()) << file.problem;
    return file;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The save of typed rows: the description and the name the dialogs gave.
SaveRequest TypedRequest(const std::string& title, const std::string& chosenFileName) {
    SaveRequest request;
    request.projectTitle = title;
    request.chosenFileName = chosenFileName;
    request.clock = kClock;
    return request;
}

SaveResult SaveTyped(const TypedRun& run, const fs::path& file, const std::string& title) {
    return SaveOutput(run.dataset, run.fit, TypedRequest(title, file.string()));
}

// The save of a data file's rows, as the windows and probit-batch ask for it:
// beside the data file, or under a chosen name.
SaveRequest FileRequest(const AnalysedFile& file, const std::string& chosenFileName = "") {
    SaveRequest request;
    request.projectTitle = file.dataset.description;
    request.dataFilePath = file.path;
    request.chosenFileName = chosenFileName;
    request.clock = kClock;
    return request;
}

SaveResult SaveFile(const AnalysedFile& file, const std::string& chosenFileName = "") {
    return SaveOutput(file.dataset, file.run, FileRequest(file, chosenFileName));
}

}  // namespace

TEST(SaveOutput, TheExampleMatchesItsExpectedFiles) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / "example.txt", "Toxicity test of the example");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    EXPECT_EQ(save.messageTitle, "Task completed");
    EXPECT_EQ(save.message, "File saved. Congratulation!");
    EXPECT_EQ(save.reportPath, (folder.Path() / "example-0_output.txt").string());
    EXPECT_EQ(save.stem, (folder.Path() / "example").string());
    for (const char* suffix : kSuffixes) {
        ExpectGolden(folder.Path() / (std::string("example") + suffix), std::string("example") + suffix);
    }

    // The spots a reader checks first.
    const std::vector<std::string> report =
        CrLfLines(ReadWholeFile(folder.Path() / "example-0_output.txt"));
    EXPECT_EQ(report[10].substr(0, 18), " 2.6        .41497");  // log10(2.6) to 5 decimals after stop 12
    EXPECT_EQ(report[0], "Project : Toxicity test of the example");
    EXPECT_EQ(report[72], " Table 2. Fiducial limits of lethal doses ");
    EXPECT_EQ(report[81].substr(0, 34), "    88        1.0086        10    ");  // 10.2 as a whole number
    const std::string figure = ReadWholeFile(folder.Path() / "example-1_fig.txt");
    EXPECT_EQ(CrLfLines(figure)[2].substr(0, 16), " 2.6 , .414973 ,");
    EXPECT_EQ(CrLfLines(figure).size(), 7u);
    // The example's rows as they were typed, one line each.
    std::string rows;
    for (const auto& row : kExampleRowTexts)
        rows += std::string(row[0]) + "," + row[1] + "," + row[2] + "\r\n";
    EXPECT_EQ(ReadWholeFile(folder.Path() / "example-data.txt"),
              "\"Project: Toxicity test of the example\"\r\n\"User: Quendrel\"\r\n"
              "\"dose, sample size, no. dead\"\r\n" +
                  rows);
}

TEST(SaveOutput, NormalCurvesHave200PointsPeakingAtTheMean) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "curves", "t").status, SaveStatus::Saved);
    const std::vector<std::string> probit =
        CrLfLines(ReadWholeFile(folder.Path() / "curves-2_Normal density-Probit.txt"));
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
    const DoseLimits first = UsedDoseLimits(state.fit, 0);
    const double sd = std::sqrt(first.variance);
    EXPECT_NEAR(middle[1], first.expected, 1e-12);
    EXPECT_TRUE(CloseTo(middle[2], 1 / (std::sqrt(6.28318530717958) * sd), 12));
    // Point 200 is the upper end, mean + 3.5 sd.
    EXPECT_TRUE(CloseTo(numbers(probit[203])[1], first.expected + 3.5 * sd, 12));
    EXPECT_EQ(numbers(logDose[103])[1], kLethalDoseTable[0].probit);
}

TEST(SaveOutput, LargeDosesAndTheColumnOverflow) {
    TempFolder folder;
    TypedRun state = Analysed(kLargeDoses);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "large.txt", "Large doses").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "large-0_output.txt", "large-0_output.txt");
    const std::vector<std::string> report =
        CrLfLines(ReadWholeFile(folder.Path() / "large-0_output.txt"));
    // The 15-digit dose pushes the rest of its row onto a new line, starting at the stop.
    EXPECT_EQ(report[10].substr(0, 22), " 100000     5         ");
    EXPECT_EQ(report[11], " 123456.789012345 ");
    EXPECT_EQ(report[12].substr(0, 22), "            5.09151   ");
    // A dose of exactly 100000 is a whole number in Table 2.
    EXPECT_EQ(report[77].substr(0, 36), "    20        5             100000  ");
}

TEST(SaveOutput, DroppedDoseAndHeterogeneousData) {
    TempFolder folder;
    TypedRun dropped = Analysed(kDroppedDose);
    ASSERT_EQ(dropped.fit.rows.size(), 4u);
    ASSERT_EQ(SaveTyped(dropped, folder.Path() / "dropped.txt", "Dropped dose").status,
              SaveStatus::Saved);
    for (const char* suffix : {"-0_output.txt", "-1_fig.txt", "-data.txt"}) {
        ExpectGolden(folder.Path() / (std::string("dropped") + suffix), std::string("dropped") + suffix);
    }
    // The saved data file reads back and gives the same regression.
    const AnalysedFile reread = ReadAndRun((folder.Path() / "dropped-data.txt").string());
    EXPECT_EQ(reread.dataset.description, "Project: Dropped dose");
    EXPECT_EQ(reread.run.rows.size(), 4u);
    EXPECT_EQ(reread.run.InterceptA(), dropped.fit.InterceptA());
    EXPECT_EQ(reread.run.SlopeB(), dropped.fit.SlopeB());
    EXPECT_EQ(reread.run.chiSquare, dropped.fit.chiSquare);

    TypedRun heterogeneous = Analysed(kHeterogeneous);
    ASSERT_GT(heterogeneous.fit.line.heterogeneityFactor, 1);
    ASSERT_EQ(SaveTyped(heterogeneous, folder.Path() / "hetero.txt", "Heterogeneous").status,
              SaveStatus::Saved);
    ExpectGolden(folder.Path() / "hetero-0_output.txt", "hetero-0_output.txt");
}

TEST(SaveOutput, SmallDosesKeepTwoSignificantDigits) {
    TempFolder folder;
    TypedRun state = Analysed(kSmallDoses);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "small.txt", "Small doses").status, SaveStatus::Saved);
    ExpectGolden(folder.Path() / "small-0_output.txt", "small-0_output.txt");
    const std::vector<std::string> report =
        CrLfLines(ReadWholeFile(folder.Path() / "small-0_output.txt"));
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
    TypedRun state = Analysed(kVeryFlat);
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
    TypedRun state = Analysed(typed);
    ASSERT_EQ(state.fit.rows.size(), 3u);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "all.txt", "All rows").status, SaveStatus::Saved);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "all-data.txt"),
              "\"Project: All rows\"\r\n\"User: Quendrel\"\r\n\"dose, sample size, no. dead\"\r\n"
              "0,40,2.5\r\n1,40,2.5\r\n2,40,12\r\n4,40,25\r\n8,40,36\r\n16,40,40\r\n");

    const AnalysedFile reread = ReadAndRun((folder.Path() / "all-data.txt").string());
    const std::vector<DoseRow> rows = RowsOf(reread.dataset);
    ASSERT_EQ(rows.size(), typed.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].dose, typed[i].dose) << i;
        EXPECT_EQ(rows[i].sampleSize, typed[i].sampleSize) << i;
        EXPECT_EQ(rows[i].deadCount, typed[i].deadCount) << i;
    }
    EXPECT_EQ(reread.run.naturalMortality, state.fit.naturalMortality);
    EXPECT_EQ(reread.run.rows.size(), state.fit.rows.size());
    EXPECT_EQ(reread.run.InterceptA(), state.fit.InterceptA());
    EXPECT_EQ(reread.run.SlopeB(), state.fit.SlopeB());
    EXPECT_EQ(reread.run.chiSquare, state.fit.chiSquare);
    EXPECT_EQ(FitLethalDoseAt(reread.run, 50).dose, FitLethalDoseAt(state.fit, 50).dose);
}

TEST(SaveOutput, GOfOneOrMoreWritesNoLimitsOfAnEarlierRun) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "same.txt", "First").status, SaveStatus::Saved);
    ASSERT_TRUE(fs::exists(folder.Path() / "same-3_Normal density-LogDoseTested.txt"));

    state = Analysed(kFlat);
    ASSERT_GE(state.fit.line.gValue, 1);
    SaveResult save = SaveTyped(state, folder.Path() / "same.txt", "Flat");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    ExpectGolden(folder.Path() / "same-0_output.txt", "flat-0_output.txt");
    const std::string report = ReadWholeFile(folder.Path() / "same-0_output.txt");
    EXPECT_EQ(report.find("LD(90)"), std::string::npos);
    EXPECT_NE(report.find(" Variance-covariance matrix:"), std::string::npos);
    EXPECT_NE(report.find(" Lower limit of 95% fiducial limits of LD(50): Unavailable \r\n"),
              std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);

    // The log-dose curves of the first Run are gone, and the message says why.
    EXPECT_TRUE(fs::exists(folder.Path() / "same-2_Normal density-Probit.txt"));
    EXPECT_FALSE(fs::exists(folder.Path() / "same-3_Normal density-LogDoseTested.txt"));
    EXPECT_EQ(
        save.message,
        "File saved. Congratulation!\n\n'same-3_Normal density-LogDoseTested.txt' was not written: "
        "the fiducial limits are unavailable (g is 1 or more).\n\nThe "
        "'same-3_Normal density-LogDoseTested.txt' of an earlier save was removed.");
}

TEST(SaveOutput, ZeroVarianceSkipsTheCurveFile) {
    TypedRun state = Analysed(kExample);
    std::vector<NormalCurveOf> curves = ExpectedProbitCurves(state.fit);
    ASSERT_EQ(curves.size(), 5u);
    EXPECT_EQ(NormalCurvesProblem(curves), std::nullopt);
    curves[2].variance = 0;
    EXPECT_EQ(NormalCurvesProblem(curves), "a variance of 0 leaves no curve to draw");
    EXPECT_FALSE(WriteNormalCurvesProbit(curves, "t", kClock));
    EXPECT_TRUE(WriteNormalCurvesLogDose1to99(LethalLogDoseCurves(state.fit), "t", kClock));
}

TEST(SaveOutput, FileNamesAndTitles) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    // Only an exact ".txt" ending is dropped.
    ASSERT_EQ(SaveTyped(state, folder.Path() / "TEST1.TXT", "t").status, SaveStatus::Saved);
    EXPECT_TRUE(fs::exists(folder.Path() / "TEST1.TXT-0_output.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "TEST1.TXT-data.txt"));

    // A quote or a line break cannot break a quoted field; the report keeps the quote.
    ASSERT_EQ(SaveTyped(state, folder.Path() / "q.txt", "Test of \"Brand\"\nline two").status,
              SaveStatus::Saved);
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-0_output.txt"))[0],
              "Project : Test of \"Brand\" line two");
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-data.txt"))[0],
              "\"Project: Test of 'Brand' line two\"");
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "q-2_Normal density-Probit.txt"))[0],
              "\"Test of 'Brand' line two\"");
    EXPECT_TRUE(ReadDataFile((folder.Path() / "q-data.txt").string()).Ok());

    // An empty title still gives the quoted "Project: ".
    ASSERT_EQ(SaveTyped(state, folder.Path() / "e.txt", "").status, SaveStatus::Saved);
    EXPECT_EQ(CrLfLines(ReadWholeFile(folder.Path() / "e-data.txt"))[0], "\"Project: \"");
}

TEST(SaveOutput, FileDataGoBesideTheDataFileWithoutADataFile) {
    TempFolder folder;
    const std::string path =
        folder.Write("trial.txt", ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt"));
    const AnalysedFile state = ReadAndRun(path);
    SaveResult save = SaveFile(state);
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    EXPECT_EQ(save.reportPath, (folder.Path() / "trial-0_output.txt").string());
    EXPECT_FALSE(fs::exists(folder.Path() / "trial-data.txt"));
    EXPECT_EQ(CrLfLines(ReadWholeFile(save.reportPath))[0],
              "Project : Toxicity test of the built-in example: mortality of insects by dose");
    EXPECT_EQ(save.writtenFiles.size(), 4u);
}

TEST(SaveOutput, AnOutputNeverReplacesTheDataFileItsResultsCameFrom) {
    // Through a link beside the data file, or by a chosen name for typed
    // data once a data file was read: the save is refused before anything is
    // written, and the data file is left as it was.
    const std::string example = ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    TempFolder folder;
    const std::string data = folder.Write("trial.txt", example);
    const fs::path link = folder.Path() / "trial-1_fig.txt";
    fs::create_symlink("trial.txt", link);
    const AnalysedFile state = ReadAndRun(data);
    SaveResult save = SaveFile(state);
    EXPECT_EQ(save.status, SaveStatus::Failed);
    EXPECT_EQ(save.message, "Cannot write '" + link.string() + "': it is a symbolic link to '" + data +
                                "', the data file of these results. The output was not saved.");
    EXPECT_FALSE(save.folderNotWritable);
    EXPECT_EQ(ReadWholeFile(data), example);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"trial-1_fig.txt", "trial.txt"}));

    // The data typed after reading keep-data.txt, saved under the name that
    // gives keep-data.txt.
    const std::string kept = folder.Write("keep-data.txt", example);
    const InputFiles readLast = DataFileOf(kept, false);
    const TypedRun typed = Analysed(kHeterogeneous);
    SaveRequest request = TypedRequest("Typed", (folder.Path() / "keep.txt").string());
    request.dataFiles = &readLast;
    save = SaveOutput(typed.dataset, typed.fit, request);
    EXPECT_EQ(save.status, SaveStatus::Failed);
    EXPECT_EQ(save.message,
              "Cannot write '" + kept + "': it is the data file read last. The output was not saved.");
    EXPECT_EQ(ReadWholeFile(kept), example);
    EXPECT_FALSE(fs::exists(folder.Path() / "keep-0_output.txt"));
}

TEST(SaveOutput, NothingIsWrittenBeforeARunOrWithoutAName) {
    TempFolder folder;
    TypedRun fresh{.dataset = {}, .fit = FitModel(Dataset{})};  // no Run yet: a fit of no data
    SaveResult notRun = SaveTyped(fresh, folder.Path() / "x.txt", "t");
    EXPECT_EQ(notRun.status, SaveStatus::NotRun);
    EXPECT_EQ(notRun.message, "Run the analysis first.");

    TypedRun state = Analysed(kExample);
    SaveResult cancelled = SaveOutput(state.dataset, state.fit, TypedRequest("t", ""));
    EXPECT_EQ(cancelled.status, SaveStatus::Cancelled);
    EXPECT_EQ(cancelled.message, "");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SaveOutput, AFailedSaveLeavesTheEarlierFilesAsTheyWere) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "keep.txt", "Earlier").status, SaveStatus::Saved);
    const fs::path report = folder.Path() / "keep-0_output.txt";
    const std::string before = ReadWholeFile(report);

    // A folder where a later file of the set belongs: nothing of the set is replaced.
    fs::remove(folder.Path() / "keep-1_fig.txt");
    fs::create_directory(folder.Path() / "keep-1_fig.txt");
    state = Analysed(kHeterogeneous);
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
    TypedRun state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / (stem + ".txt"), "Long name");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    for (const char* suffix : kSuffixes)
        EXPECT_TRUE(fs::exists(folder.Path() / (stem + suffix))) << suffix;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 5);
}

TEST(SaveOutput, AFileReachedThroughALinkIsReplacedWhereItIs) {
    TempFolder folder;
    const fs::path store = folder.Path() / "store";
    fs::create_directory(store);
    std::ofstream(store / "report.txt") << "old report";
    std::ofstream(store / "figure.txt") << "old figure";
    std::ofstream(store / "data.txt") << "old data";
    // A relative link; a link to an absolute link; a link of its own folder.
    fs::create_symlink("store/report.txt", folder.Path() / "linked-0_output.txt");
    fs::create_symlink(store / "figure.txt", store / "figure-link");
    fs::create_symlink("store/figure-link", folder.Path() / "linked-1_fig.txt");
    fs::create_symlink("data.txt", store / "data-link");
    fs::create_symlink(store / "data-link", folder.Path() / "linked-data.txt");

    TypedRun state = Analysed(kExample);
    SaveResult save = SaveTyped(state, folder.Path() / "linked.txt", "Linked");
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    for (const char* name : {"linked-0_output.txt", "linked-1_fig.txt", "linked-data.txt"}) {
        EXPECT_TRUE(fs::is_symlink(folder.Path() / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(store / "figure-link"));
    EXPECT_TRUE(fs::is_symlink(store / "data-link"));
    EXPECT_EQ(ReadWholeFile(store / "report.txt").rfind("Project : Linked\r\n", 0), 0u);
    EXPECT_EQ(ReadWholeFile(store / "figure.txt").rfind("dose,log(dose),", 0), 0u);
    EXPECT_EQ(ReadWholeFile(store / "data.txt").rfind("\"Project: Linked\"\r\n", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(store), fs::directory_iterator()), 5);
}

namespace {

// Sets a limit of this process (a child of a death test).
void SetLimit(int resource, rlim_t value) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = value;
    ::setrlimit(resource, &limit);
}

}  // namespace

TEST(SaveOutput, ALinkToNoRegularFileRefusesTheWholeSave) {
    // A link planted in a shared folder under the name of one file of the set
    // must not make the save create or replace a file elsewhere; nothing of
    // the set is written, and the message names the link.
    const struct {
        const char* name;    // of the link, after the stem "trial"
        const char* target;  // as the link holds it
        const char* reason;  // {in} is the link's folder, {out} another folder
    } cases[] = {
        {"-1_fig.txt", "{out}/x", "it is a symbolic link to '{out}/x', which does not exist"},
        {"-0_output.txt", "../elsewhere/new.txt",
         "it is a symbolic link to '{in}/../elsewhere/new.txt', which does not exist"},
        {"-data.txt", "{out}", "it is a symbolic link to '{out}', which is not a regular file"},
        {"-2_Normal density-Probit.txt", "/dev/null",
         "it is a symbolic link to '/dev/null', which is not a regular file"},
        {"-3_Normal density-LogDoseTested.txt", "trial-3_Normal density-LogDoseTested.txt",
         "Too many levels of symbolic links"},
    };
    TypedRun state = Analysed(kExample);
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path in = folder.Path() / "class";
        const fs::path out = folder.Path() / "elsewhere";
        fs::create_directory(in);
        fs::create_directory(out);
        std::ofstream(out / "victim.txt") << "not a report";
        auto expand = [&](std::string text) {
            for (const auto& [mark, path] : {std::pair{"{out}", out}, std::pair{"{in}", in}}) {
                const std::string key = mark;
                for (std::size_t at; (at = text.find(key)) != std::string::npos;)
                    text.replace(at, key.size(), path.string());
            }
            return text;
        };
        const fs::path link = in / (std::string("trial") + c.name);
        fs::create_symlink(expand(c.target), link);

        SaveResult save = SaveTyped(state, in / "trial.txt", "Planted link");
        EXPECT_EQ(save.status, SaveStatus::Failed) << c.name;
        EXPECT_EQ(save.message, "Cannot write '" + link.string() + "': " + expand(c.reason) +
                                    ". The output was not saved.");
        EXPECT_EQ(NamesIn(in), std::vector<std::string>{link.filename().string()}) << c.name;
        EXPECT_EQ(NamesIn(out), std::vector<std::string>{"victim.txt"}) << c.name;
        EXPECT_EQ(ReadWholeFile(out / "victim.txt"), "not a report");
    }
}

TEST(SaveOutput, ANameThatIsNoRegularFileRefusesTheWholeSave) {
    // A named pipe or a socket at an output's name is not replaced by a
    // file, any more than a link to one is followed: nothing of the set is
    // written, and the message names it.
    const struct {
        const char* name;  // after the stem "trial"
        const char* reason;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"-1_fig.txt", "it is a named pipe (FIFO), not a regular file",
         [](const fs::path& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
         }},
        {"-0_output.txt", "it is a socket, not a regular file",
         [](const fs::path& path) {
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(socket, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(path.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, path.c_str());
             EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
                 << std::strerror(errno);
             ::close(socket);
         }},
    };
    TypedRun state = Analysed(kExample);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path odd = folder.Path() / (std::string("trial") + c.name);
        c.make(odd);
        const fs::file_type type = fs::symlink_status(odd).type();
        SaveResult save = SaveTyped(state, folder.Path() / "trial.txt", "No regular file");
        EXPECT_EQ(save.status, SaveStatus::Failed);
        EXPECT_EQ(save.message,
                  "Cannot write '" + odd.string() + "': " + c.reason + ". The output was not saved.");
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{odd.filename().string()});
        EXPECT_EQ(fs::symlink_status(odd).type(), type);
    }
}

TEST(SaveOutput, ALinkOfAnotherUserRefusesTheWholeSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    // Data read from a file in a shared folder save beside it without asking:
    // a link of another user there, to a file elsewhere, or one of the user's
    // own that leads through it, is not followed.
    TempFolder folder;
    const fs::path shared = folder.Path() / "shared";
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directory(shared);
    fs::create_directory(elsewhere);
    const std::string data = (shared / "trial.txt").string();
    std::ofstream(data) << ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    std::ofstream(elsewhere / "victim.txt") << "not a report";
    const AnalysedFile state = ReadAndRun(data);

    const fs::path figure = shared / "trial-1_fig.txt";
    const fs::path foreign = shared / "foreign-link";
    fs::create_symlink(elsewhere / "victim.txt", foreign);
    ASSERT_EQ(::lchown(foreign.c_str(), 65534, 65534), 0) << std::strerror(errno);
    const struct {
        const char* how;
        fs::path linkTarget;
        std::string reason;
    } cases[] = {
        {"a link of another user", elsewhere / "victim.txt", ""},
        {"the user's own link through another's", foreign,
         "it leads through '" + foreign.string() +
             "', a symbolic link of another user; a save writes only "
             "through the user's own links"},
    };
    for (const auto& c : cases) {
        fs::remove(figure);
        fs::create_symlink(c.linkTarget, figure);
        if (c.reason.empty()) {
            ASSERT_EQ(::lchown(figure.c_str(), 65534, 65534), 0);
        }
        const std::string reason = c.reason.empty() ? "it is a symbolic link of another user; a save "
                                                      "writes only through the user's own links"
                                                    : c.reason;
        SaveResult save = SaveFile(state);
        EXPECT_EQ(save.status, SaveStatus::Failed) << c.how;
        EXPECT_EQ(save.message,
                  "Cannot write '" + figure.string() + "': " + reason + ". The output was not saved.");
        EXPECT_EQ(NamesIn(shared),
                  (std::vector<std::string>{"foreign-link", "trial-1_fig.txt", "trial.txt"}))
            << c.how;
        EXPECT_EQ(ReadWholeFile(elsewhere / "victim.txt"), "not a report");
    }

    // The user's own link to the same file is written through.
    fs::remove(figure);
    fs::create_symlink(elsewhere / "victim.txt", figure);
    SaveResult save = SaveFile(state);
    ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
    EXPECT_EQ(ReadWholeFile(elsewhere / "victim.txt").rfind("dose,log(dose),", 0), 0u);
}

TEST(SaveOutput, ANameTheFileSystemCannotTakeRefusesTheWholeSave) {
    // Data files of these lengths give report and figure names that fit and
    // curve names that do not; every name is looked at before any is written.
    const struct {
        std::size_t dataNameLength;
        const char* firstTooLong;
        std::size_t itsLength;
    } cases[] = {
        {225, "-3_Normal density-LogDoseTested.txt", 256},
        {235, "-2_Normal density-Probit.txt", 259},
        {246, "-2_Normal density-Probit.txt", 270},
    };
    const std::string example = ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string stem(c.dataNameLength - 4, 'd');
        const std::string data = folder.Write(stem + ".txt", example);
        const AnalysedFile state = ReadAndRun(data);
        SaveResult save = SaveFile(state);
        EXPECT_EQ(save.status, SaveStatus::Failed) << c.dataNameLength;
        EXPECT_EQ(save.message,
                  "Cannot write '" + (folder.Path() / (stem + c.firstTooLong)).string() +
                      "': its name is " + std::to_string(c.itsLength) +
                      " bytes long; the folder takes 255 at most. The output was not saved.");
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{stem + ".txt"}) << c.dataNameLength;
    }
}

TEST(SaveOutput, APathTheSystemCannotTakeRefusesTheWholeSave) {
    // A folder so deep that every other file's path fits the system's bound
    // of 4096 bytes and the longest curve file's path does not.
    TempFolder folder;
    const std::size_t folderLength = PATH_MAX - 34;
    int descriptor = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(descriptor, 0);
    fs::path deep = folder.Path();
    while (deep.string().size() < folderLength) {
        // Parts of 200 bytes, the last one of what is left (never a part of 0).
        const std::size_t room = folderLength - deep.string().size() - 1;
        const std::string part(room <= 200 ? room : room < 202 ? 150 : 200, 'f');
        ASSERT_EQ(::mkdirat(descriptor, part.c_str(), 0700), 0) << std::strerror(errno);
        const int inner = ::openat(descriptor, part.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(descriptor);
        ASSERT_GE(inner, 0);
        descriptor = inner;
        deep /= part;
    }
    ::close(descriptor);
    ASSERT_EQ(deep.string().size(), folderLength);

    TypedRun state = Analysed(kExample);
    SaveResult save = SaveTyped(state, deep / "t.txt", "Deep");
    const fs::path curves = deep / "t-3_Normal density-LogDoseTested.txt";
    EXPECT_EQ(save.status, SaveStatus::Failed);
    EXPECT_EQ(save.message, "Cannot write '" + curves.string() + "': its path is " +
                                std::to_string(curves.string().size()) +
                                " bytes long; the system takes 4095 at most. The output was not saved.");
    EXPECT_TRUE(fs::is_empty(deep));
}

TEST(SaveOutputDeathTest, ASaveCutShortLeavesNoCopyOthersCanRead) {
    // A save killed while it writes (here by the file-size limit's signal)
    // leaves its temporary file behind: only its owner may read it.
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    const auto saveUnderTheLimit = [&] {
        ::umask(022);
        SetLimit(RLIMIT_CORE, 0);
        ::signal(SIGXFSZ, SIG_DFL);
        SetLimit(RLIMIT_FSIZE, 4096);
        SaveTyped(state, folder.Path() / "private.txt", "Private");
        std::_Exit(0);
    };
    EXPECT_EXIT(saveUnderTheLimit(), ::testing::KilledBySignal(SIGXFSZ), "");
    const std::vector<std::string> left = NamesIn(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    // Its name says what it is, for whoever finds it.
    EXPECT_EQ(left[0].rfind(".probit-analysis-unfinished-save-", 0), 0u) << left[0];
    EXPECT_EQ(left[0].size(), std::strlen(".probit-analysis-unfinished-save-") + 6 + 4) << left[0];
    EXPECT_EQ(left[0].substr(left[0].size() - 4), ".tmp");
    EXPECT_EQ(fs::status(folder.Path() / left[0]).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SaveOutputDeathTest, AnEndingSignalRemovesTheUnfinishedSavesFirst) {
    // Ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE while saves are under way,
    // a program that asked for it removes their temporary files and ends by
    // that signal all the same; a finished save stays. A signal the program
    // was started with ignored stays ignored.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        for (bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (ignored ? ", ignored" : ""));
            TempFolder folder;
            const auto endDuringSaves = [&] {
                ::signal(signal, ignored ? SIG_IGN : SIG_DFL);
                RemoveUnfinishedSavesOnSignals();
                UnfinishedSave first, second, finished;
                ::close(first.Create((folder.Path() / ".first.tmp").string(), 0600));
                ::close(second.Create((folder.Path() / ".second.tmp").string(), 0600));
                ::close(finished.Create((folder.Path() / ".finished.tmp").string(), 0600));
                finished.RenameOver((folder.Path() / "finished.txt").string());
                ::raise(signal);
                std::_Exit(3);
            };
            if (ignored) {
                EXPECT_EXIT(endDuringSaves(), ::testing::ExitedWithCode(3), "");
                EXPECT_EQ(NamesIn(folder.Path()),
                          (std::vector<std::string>{".first.tmp", ".second.tmp", "finished.txt"}));
            } else {
                EXPECT_EXIT(endDuringSaves(), ::testing::KilledBySignal(signal), "");
                EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"finished.txt"});
            }
        }
    }
}

TEST(SaveOutputDeathTest, AFileSizeLimitIsAFailedSaveLikeAnyOther) {
    // With the signal ignored, as both programs do, the limit is a write
    // error: named, and the earlier files are left as they were.
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "limit.txt", "Earlier").status, SaveStatus::Saved);
    const std::string before = ReadWholeFile(folder.Path() / "limit-0_output.txt");
    const auto saveUnderTheLimit = [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        SetLimit(RLIMIT_FSIZE, 4096);
        SaveResult save = SaveTyped(state, folder.Path() / "limit.txt", "Later");
        std::cerr << save.message << std::endl;
        std::_Exit(save.status == SaveStatus::Failed ? 0 : 1);
    };
    EXPECT_EXIT(saveUnderTheLimit(), ::testing::ExitedWithCode(0),
                "Cannot write '.*limit-0_output.txt': File too large. The output was not saved.");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "limit-0_output.txt"), before);
    EXPECT_EQ(NamesIn(folder.Path()).size(), 5u);
}

TEST(SaveOutputDeathTest, ANewFileGetsTheModeOfTheUmask) {
    // The umask is read once per process, so each case runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        mode_t umask;
        fs::perms expected;
    } cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read},
        {027, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                ::umask(c.umask);
                bool right = true;
                {
                    TempFolder folder;
                    TypedRun state = Analysed(kExample);
                    right =
                        SaveTyped(state, folder.Path() / "m.txt", "Mode").status == SaveStatus::Saved;
                    for (const char* suffix : kSuffixes) {
                        right = right &&
                                fs::status(folder.Path() / (std::string("m") + suffix)).permissions() ==
                                    c.expected;
                    }
                }
                std::_Exit(right ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(SaveOutput, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    TypedRun state = Analysed(kExample);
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
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "ro.txt", "Earlier").status, SaveStatus::Saved);
    const fs::path report = folder.Path() / "ro-0_output.txt";
    const std::string before = ReadWholeFile(report);
    state = Analysed(kHeterogeneous);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);

    // In a child process, so that a test run as root can give up the right to
    // write into a read-only folder.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
            SaveResult save = SaveTyped(state, folder.Path() / "ro.txt", "Later");
            std::cerr << save.message << std::endl;
            std::_Exit(save.status == SaveStatus::Failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "Cannot write '.*ro-0_output.txt': Permission denied. The output was not saved.");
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
    const AnalysedFile state = ReadAndRun(data.string());
    fs::permissions(examples, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    fs::permissions(elsewhere, fs::perms::all);

    // In a child process, so that a test run as root can give up the right to
    // write into a read-only folder.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
            const SaveResult beside = SaveFile(state);
            std::cerr << beside.message << std::endl;
            if (beside.status != SaveStatus::Failed || !beside.folderNotWritable) std::_Exit(4);
            const SaveResult chosen = SaveFile(state, (elsewhere / "trial.txt").string());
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
    const SaveResult blocked = SaveFile(state);
    EXPECT_EQ(blocked.status, SaveStatus::Failed);
    EXPECT_FALSE(blocked.folderNotWritable);
}

namespace {

int OpenDescriptors() {
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace

TEST(SaveOutput, FilesReplacedThroughAReleaseAreLetGoAllTheSame) {
    // Old files handed to a release are replaced as any save replaces them
    // and are all let go by its end; a file new to the folder needs no hold.
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd to count descriptors";
    TempFolder folder;
    TypedRun state = Analysed(kExample);
    ASSERT_EQ(SaveTyped(state, folder.Path() / "trial.txt", "Earlier").status, SaveStatus::Saved);
    const int before = OpenDescriptors();
    {
        ReplacedFileRelease release;
        for (const char* title : {"Later", "Last"}) {
            SaveResult save = SaveOutput(state.dataset, state.fit,
                                         TypedRequest(title, (folder.Path() / "trial.txt").string()),
                                         OutputFileChoice(), &release);
            ASSERT_EQ(save.status, SaveStatus::Saved) << save.message;
        }
        SaveResult fresh = SaveOutput(state.dataset, state.fit,
                                      TypedRequest("New", (folder.Path() / "new.txt").string()),
                                      OutputFileChoice(), &release);
        ASSERT_EQ(fresh.status, SaveStatus::Saved) << fresh.message;
    }
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "trial-0_output.txt").rfind("Project : Last\r\n", 0), 0u);
    EXPECT_EQ(NamesIn(folder.Path()).size(), 10u);  // no temporary file left
}
