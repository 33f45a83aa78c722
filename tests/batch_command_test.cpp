#include "cli/batch_command.h"

#include <sstream>

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Batch(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunBatchCommand(args, out, err);
    return {status, out.str(), err.str()};
}

const std::string kExample = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
const std::string kResistant = std::string(PROBIT_EXAMPLES_DIR) + "/resistant.txt";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the table does not end with CR LF";
    return lines;
}

}  // namespace

TEST(BatchCommand, PrintsOneSummaryPerFile) {
    Outcome outcome = Batch({"--no-files", kExample});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const ExampleResults& r = kExampleResults;
    EXPECT_EQ(outcome.out,
              kExample + "\n" +
                  "  Toxicity test of the built-in example: mortality of insects by dose\n" +
                  "  Probit line: y = " + r.interceptA + " + " + r.slopeB +
                  " x   (x = log10 dose)\n" +
                  "  Chi-square = " + r.chiSquare + " with 3 df: not heterogeneous\n" +
                  "  g = " + r.gValue + "\n" +
                  "  LD50 = " + r.ld50 + "  (95% fiducial limits " + r.ld50Lower + " to " +
                  r.ld50Upper + ")\n" +
                  "  LD90 = " + r.ld90 + "  (95% fiducial limits " + r.ld90Lower + " to " +
                  r.ld90Upper + ")\n");
}

TEST(BatchCommand, WritesTheFilesBesideEachDataFile) {
    TempFolder folder;
    const std::string data = folder.Write("example.txt", ReadWholeFile(kExample));
    Outcome outcome = Batch({data});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string stem = (folder.Path() / "example").string();
    EXPECT_NE(outcome.out.find("  Wrote " + stem + "-0_output.txt\n"), std::string::npos) << outcome.out;
    for (const char* suffix : {"-0_output.txt", "-1_fig.txt", "-2_Normal density-Probit.txt",
                               "-3_Normal density-LogDoseTested.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(stem + suffix)) << suffix;
    }
    EXPECT_FALSE(std::filesystem::exists(stem + "-data.txt"));

    // The same report as a save in the window, but for the title and the clock lines.
    std::string report = ReadWholeFile(stem + "-0_output.txt");
    std::string expected = ReadWholeFile(std::string(PROBIT_TEST_DATA_DIR) + "/golden/example-0_output.txt");
    auto afterClock = [](const std::string& text) {
        std::size_t pos = 0;
        for (int line = 0; line < 3; ++line) pos = text.find("\r\n", pos) + 2;
        return text.substr(pos);
    };
    EXPECT_EQ(report.substr(0, report.find("\r\n")),
              "Project : Toxicity test of the built-in example: mortality of insects by dose");
    EXPECT_EQ(afterClock(report), afterClock(expected));

    TempFolder quiet;
    const std::string other = quiet.Write("example.txt", ReadWholeFile(kExample));
    EXPECT_EQ(Batch({"--no-files", other}).status, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(quiet.Path()), {}), 1);
}

TEST(BatchCommand, TwoDataFilesWithTheSameOutputNamesAreNotBothSaved) {
    // Output files are named after the data file's path without its last four
    // characters: trial.csv and trialdata both give trial-0_output.txt.
    TempFolder folder;
    const std::string example = ReadWholeFile(kExample);
    const std::string first = folder.Write("trial.csv", example);
    const std::string second = folder.Write("trialdata", std::string(example).replace(1, 8, "Second"));
    const std::string bad = folder.Write("trial.bad", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,60\n");
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() / "alias");
    const std::string report = (folder.Path() / "trial-0_output.txt").string();
    const std::string clash = ": not saved: its output files would replace those of ";

    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string refusal;  // the start of the refusal on standard error; empty for none
        std::string reportTitle;
    } cases[] = {
        {"second refused", {first, second}, 1, second + clash + first + ", given before", "Toxicity"},
        {"the earlier file wins", {second, first}, 1, first + clash + second + ", given before", "Second"},
        {"through a linked folder", {first, (folder.Path() / "alias" / "trialdata").string()}, 1,
         (folder.Path() / "alias" / "trialdata").string() + clash + first, "Toxicity"},
        // Decided by the names: a refused earlier file still owns the names.
        {"earlier file unreadable", {bad, second}, 1, second + clash + bad, ""},
        {"no files written, no clash", {"--no-files", first, second}, 0, "", ""},
        {"the same file twice", {first, first}, 0, "", "Toxicity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(report);
        const Outcome outcome = Batch(c.args);
        EXPECT_EQ(outcome.status, c.status);
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_NE(outcome.err.find("probit-batch: " + c.refusal), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find("trial-0_output.txt and so on, after the data file's path without "
                                       "its last four characters"),
                      std::string::npos)
                << outcome.err;
        }
        // Each analysed file is still summarised; only one set of files is written.
        EXPECT_EQ(outcome.out.find("  Wrote " + report), outcome.out.rfind("  Wrote " + report))
            << outcome.out;
        if (c.reportTitle.empty()) {
            EXPECT_FALSE(std::filesystem::exists(report));
        } else {
            EXPECT_EQ(ReadWholeFile(report).rfind("Project : " + c.reportTitle, 0), 0u);
        }
    }
    const Outcome twice = Batch({first, first});
    EXPECT_NE(twice.out.find("  The same data file as " + first +
                             " above: its output files are not written twice\n"),
              std::string::npos)
        << twice.out;
}

TEST(BatchCommand, GOfOneOrMoreSaysUnavailable) {
    TempFolder folder;
    const std::string flat = folder.Write("flat.txt", "\"flat\",\"a\",\"b\"\n0,50,0\n1,50,20\n2,50,21\n4,50,25\n");
    Outcome outcome = Batch({flat});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("(g >= 1: fiducial limits unavailable)"), std::string::npos);
    EXPECT_NE(outcome.out.find("LD90 = "), std::string::npos);
    EXPECT_NE(outcome.out.find("(95% fiducial limits Unavailable)"), std::string::npos);
    EXPECT_EQ(outcome.out.find("nan"), std::string::npos);
}

TEST(BatchCommand, ARefusedFileIsNamedAndGivesStatus1) {
    TempFolder folder;
    const std::string bad = folder.Write("bad.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,60\n");
    const std::string few = folder.Write("few.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,10\n2,50,20\n");
    Outcome outcome = Batch({bad, kExample, few, "--no-files"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find(std::string("LD50 = ") + kExampleResults.ld50), std::string::npos);
    EXPECT_NE(outcome.err.find("Data file '" + bad + "', line 3, row 1: more dead (60) than tested (50)."),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(few + ": the analysis stopped: Degree of freedom = 0, stop!"),
              std::string::npos)
        << outcome.err;
}

TEST(BatchCommand, SummaryKeepsTheRowOfARefusedFile) {
    TempFolder folder;
    const std::string bad = folder.Write("bad.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,60\n");
    const std::string odd =
        folder.Write("strain \"K\", lab.txt", ReadWholeFile(kExample).replace(1, 8, "Kisumu, lab"));
    Outcome outcome = Batch({"--summary", kExample, bad, odd});
    EXPECT_EQ(outcome.status, 1);
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 4u) << outcome.out;
    EXPECT_EQ(lines[0].substr(0, 17), "file,description,");
    EXPECT_EQ(lines[1].rfind(kExample + ",Toxicity test of the built-in example: mortality of insects by dose,5,", 0), 0u)
        << lines[1];
    const std::string refusal = "Data file '" + bad + "', line 3, row 1: more dead (60) than tested (50).";
    EXPECT_EQ(lines[2], bad + ",,,,,,,,,,,,,,,,\"" + refusal + "\"");
    // The file name and the description, each with a comma, stay one field each.
    const std::string oddName = "\"" + folder.Path().string() + "/strain \"\"K\"\", lab.txt\"";
    EXPECT_EQ(lines[3].rfind(oddName + ",\"Kisumu, lab test of the built-in example", 0), 0u) << lines[3];
    EXPECT_EQ(lines[3].substr(lines[3].size() - 3), ",ok");
    EXPECT_EQ(outcome.err, "probit-batch: " + refusal + "\n");
    // The summary writes no file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(BatchCommand, CompareWithAReference) {
    TempFolder folder;
    const std::string few = folder.Write("few.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,10\n2,50,20\n");
    Outcome outcome = Batch({"--compare", kExample, kResistant, few, kExample});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "probit-batch: " + few + ": the analysis stopped: Degree of freedom = 0, stop!\n");
    EXPECT_EQ(outcome.out.rfind("Reference: " + kExample + "\n  Toxicity test", 0), 0u) << outcome.out;
    const std::string resistant =
        "\n" + kResistant + "\n"
        "  Resistant strain of the built-in example's insects (illustrative numbers, not a real test)\n";
    const std::size_t block = outcome.out.find(resistant);
    ASSERT_NE(block, std::string::npos) << outcome.out;
    const std::string against =
        "  Against the reference:\n"
        "  Parallelism: chi-square = 1.54042109110302 with 1 df (5% critical value 3.84): parallel\n"
        "  RR50 = 4.95937642376739  (95% confidence limits 4.23824294443401 to 5.80321015927615): "
        "significantly different from the reference\n"
        "  RR90 = 5.77588426711542  (95% confidence limits 4.42258924692172 to 7.5432822730105): "
        "significantly different from the reference\n";
    EXPECT_NE(outcome.out.find(against, block), std::string::npos) << outcome.out;
    // The files after a refused one are still compared.
    EXPECT_NE(outcome.out.find("RR50 = 1  (95% confidence limits"), std::string::npos) << outcome.out;

    Outcome table = Batch({"--compare", kExample, "--summary", few, kResistant});
    EXPECT_EQ(table.status, 1);
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 3u) << table.out;
    EXPECT_EQ(lines[1], kExample + "," + few + ",x,,,,,,,,,,,,,,,\"" + few +
                            ": the analysis stopped: Degree of freedom = 0, stop!\"");
    EXPECT_NE(lines[2].find(",4.95937642376739,4.23824294443401,5.80321015927615,yes,"), std::string::npos)
        << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 29), ",1.54042109110302,parallel,ok");
}

TEST(BatchCommand, AReferenceThatCannotBeAnalysedStopsTheComparison) {
    TempFolder folder;
    const std::string bad = folder.Write("bad.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,60\n");
    for (bool summary : {false, true}) {
        std::vector<std::string> args = {"--compare", bad, kExample, kResistant};
        if (summary) args.push_back("--summary");
        Outcome outcome = Batch(args);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("the reference cannot be analysed, so nothing was compared: Data file '" + bad),
                  std::string::npos)
            << outcome.err;
    }
}

namespace {

// Standard output on a full disk: every write fails, or the writes are kept
// in a buffer and only the flush fails, as with a redirection to a file.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(bool failOnFlush) : failOnFlush_(failOnFlush) {}

protected:
    int_type overflow(int_type c) override { return failOnFlush_ ? c : traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return failOnFlush_ ? count : 0; }
    int sync() override { return failOnFlush_ ? -1 : 0; }

private:
    bool failOnFlush_;
};

}  // namespace

TEST(BatchCommand, AStandardOutputThatCannotBeWrittenFails) {
    TempFolder folder;
    const std::string data = folder.Write("example.txt", ReadWholeFile(kExample));
    const std::vector<std::vector<std::string>> calls = {
        {"--help"},
        {data},
        {"--no-files", kExample, kResistant},
        {"--summary", kExample, kResistant},
        {"--compare", kExample, kResistant},
        {"--compare", kExample, "--summary", kResistant},
    };
    for (bool failOnFlush : {false, true}) {
        for (const auto& args : calls) {
            SCOPED_TRACE(args[0] + (failOnFlush ? ", the flush fails" : ", every write fails"));
            FullDisk disk(failOnFlush);
            std::ostream out(&disk);
            std::ostringstream err;
            EXPECT_EQ(RunBatchCommand(args, out, err), 1);
            EXPECT_NE(err.str().find("probit-batch: cannot write to standard output"), std::string::npos)
                << err.str();
        }
    }
}

TEST(BatchCommand, Usage) {
    EXPECT_EQ(Batch({}).status, 2);
    EXPECT_EQ(Batch({"--frobnicate", kExample}).status, 2);
    EXPECT_EQ(Batch({"--compare", kExample}).status, 2);
    EXPECT_EQ(Batch({"--summary", "--compare"}).status, 2);
    EXPECT_EQ(Batch({"--compare", kExample, "--compare", kResistant, kExample}).status, 2);
    Outcome help = Batch({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: probit-batch"), std::string::npos);
    EXPECT_NE(help.out.find("probit-batch --compare examples/example.txt examples/resistant.txt"),
              std::string::npos);
}
