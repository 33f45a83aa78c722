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

}  // namespace

TEST(BatchCommand, PrintsOneSummaryPerFile) {
    Outcome outcome = Batch({"--no-files", kExample});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              kExample + "\n"
              "  Toxicity test of the built-in example: mortality of insects by dose\n"
              "  Probit line: y = 2.11253810153741 + 4.21319421870142 x   (x = log10 dose)\n"
              "  Chi-square = 1.72902609250305 with 3 df: not heterogeneous\n"
              "  g = 0.0499801034103688\n"
              "  LD50 = 4.84549279679758  (95% fiducial limits 4.36448624288405 to 5.35439686105954)\n"
              "  LD90 = 9.76169447999781  (95% fiducial limits 8.39923031872875 to 12.1558410579119)\n");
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
    EXPECT_NE(outcome.out.find("LD50 = 4.84549279679758"), std::string::npos);
    EXPECT_NE(outcome.err.find("Data file '" + bad + "', line 3, row 1: more dead (60) than tested (50)."),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(few + ": the analysis stopped: Degree of freedom = 0, stop!"),
              std::string::npos)
        << outcome.err;
}

TEST(BatchCommand, Usage) {
    EXPECT_EQ(Batch({}).status, 2);
    EXPECT_EQ(Batch({"--frobnicate", kExample}).status, 2);
    Outcome help = Batch({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: probit-batch"), std::string::npos);
}
