#include "cli/batch_command.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/response_model.h"
#include "input/data_file_reader.h"
#include "output/analysed_file.h"
#include "output/csv_table.h"
#include "output/model_summary.h"
#include "output/status_text.h"
#include "tests/batch_run.h"
#include "tests/test_support.h"

namespace {

const std::string kExample = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
const std::string kResistant = std::string(PROBIT_EXAMPLES_DIR) + "/resistant.txt";
const std::string kField = std::string(PROBIT_EXAMPLES_DIR) + "/field.txt";

// Takes the first list by value, so calls can be nested and the shared constant lists are never
// changed.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Splits a table at CR LF only, so a bare LF would stay inside a line and show up in the
// comparison. The final check catches an unended last line: "a", CR LF, "b" leaves the start at 3
// with a size of 4. An empty text gives no lines and passes.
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
                  "  Probit line: y = " + r.interceptA + " + " + r.slopeB + " x   (x = log10 dose)\n" +
                  "  Chi-square = " + r.chiSquare + " with 3 df: not heterogeneous\n" +
                  "  g = " + r.gValue + "\n" + "  LD50 = " + r.ld50 + "  (95% fiducial limits " +
                  r.ld50Lower + " to " + r.ld50Upper + ")\n" + "  LD90 = " + r.ld90 +
                  "  (95% fiducial limits " + r.ld90Lower + " to " + r.ld90Upper + ")\n");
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
    std::string expected =
        ReadWholeFile(std::string(PROBIT_TEST_DATA_DIR) + "/golden/example-0_output.txt");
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
    const std::string stem = (folder.Path() / "trial").string();
    const std::string sameNames =
        "(both are named " + stem +
        "-0_output.txt and so on, after the data file's path without its last four "
        "characters); rename one of the two data files\n";

    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string refusal;  // the refusal on standard error; empty for none
        std::string reportTitle;
    } cases[] = {
        {"second refused",
         {first, second},
         1,
         second + clash + first + ", given before " + sameNames,
         "Toxicity"},
        {"the earlier file wins",
         {second, first},
         1,
         first + clash + second + ", given before " + sameNames,
         "Second"},
        // Each file's output names in its own folder, as the call spelled it.
        {"through a linked folder",
         {first, (folder.Path() / "alias" / "trialdata").string()},
         1,
         (folder.Path() / "alias" / "trialdata").string() + clash + first +
             ", given before (its output files " + (folder.Path() / "alias" / "trial").string() +
             "-0_output.txt and so on, named after the data file's path without its last four "
             "characters, are "
             "the same files as " +
             stem + "-0_output.txt and so on); rename one of the two data files\n",
         "Toxicity"},
        // Decided by the names: a refused earlier file still owns the names.
        {"earlier file unreadable",
         {bad, second},
         1,
         second + clash + bad + ", given before " + sameNames,
         ""},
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

TEST(BatchCommand, AnOutputNeverReplacesADataFileOfTheCall) {
    // An output whose name, or the end of whose links, is a data file of the
    // same call refuses that file's save before anything of it is written;
    // the data file is left as it was and analysed as it was given.
    const std::string example = ReadWholeFile(kExample);
    const std::string other = std::string(example).replace(1, 8, "Other");
    const struct {
        const char* name;
        std::vector<const char*> links;    // name, then what it holds
        std::vector<const char*> call;     // data files, in the folder; "sub/" is a folder there
        std::vector<const char*> refusal;  // the file refused, its output, then the reason
    } cases[] = {
        {"a link to the file's own data",
         {"a-1_fig.txt", "a.txt"},
         {"a.txt"},
         {"a.txt", "a-1_fig.txt", "it is a symbolic link to '{}/a.txt', a data file of this call"}},
        {"a link to another data file",
         {"a-0_output.txt", "b.txt"},
         {"a.txt", "b.txt"},
         {"a.txt", "a-0_output.txt", "it is a symbolic link to '{}/b.txt', a data file of this call"}},
        {"an output named as a data file",
         {},
         {"a.txt", "a-1_fig.txt"},
         {"a.txt", "a-1_fig.txt", "it is a data file of this call"}},
        {"named as a data file spelled another way",
         {},
         {"a.txt", "sub/../a-1_fig.txt"},
         {"a.txt", "a-1_fig.txt", "it is '{}/sub/../a-1_fig.txt', a data file of this call"}},
        // Decided by the names, whether or not the data file can be read.
        {"named as a data file that does not exist",
         {},
         {"a.txt", "m-0_output.txt", "m.txt"},
         {"m.txt", "m-0_output.txt", "it is a data file of this call"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto in = [&](const std::string& name) { return (folder.Path() / name).string(); };
        std::filesystem::create_directory(folder.Path() / "sub");
        for (const char* name : {"a.txt", "b.txt", "a-1_fig.txt"}) folder.Write(name, other);
        folder.Write("a.txt", example);
        folder.Write("m.txt", example);
        if (!c.links.empty()) {
            std::filesystem::remove(in(c.links[0]));
            std::filesystem::create_symlink(c.links[1], in(c.links[0]));
        }
        std::vector<std::string> args;
        std::map<std::string, std::string> before;
        for (const char* name : c.call) {
            args.push_back(in(name));
            if (std::filesystem::exists(args.back())) before[args.back()] = ReadWholeFile(args.back());
        }
        const Outcome outcome = Batch(args);
        EXPECT_EQ(outcome.status, 1);
        std::string reason = c.refusal[2];
        if (const std::size_t at = reason.find("{}"); at != std::string::npos) {
            reason.replace(at, 2, folder.Path().string());
        }
        EXPECT_NE(outcome.err.find("probit-batch: " + in(c.refusal[0]) + ": Cannot write '" +
                                   in(c.refusal[1]) + "': " + reason + ". The output was not saved.\n"),
                  std::string::npos)
            << outcome.err;
        const std::string refusedStem = FileStemOf(in(c.refusal[0]));
        for (const char* suffix : {"-0_output.txt\n", "-1_fig.txt\n"}) {
            EXPECT_EQ(outcome.out.find("  Wrote " + refusedStem + suffix), std::string::npos)
                << outcome.out;
        }
        for (const auto& [path, text] : before) EXPECT_EQ(ReadWholeFile(path), text) << path;
        EXPECT_FALSE(std::filesystem::exists(in("m-0_output.txt")));
        // The other data files of the call are saved as ever.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == in(c.refusal[0]) || !std::filesystem::exists(args[i])) continue;
            EXPECT_NE(outcome.out.find("  Wrote " + FileStemOf(args[i]) + "-0_output.txt\n"),
                      std::string::npos)
                << outcome.out;
        }
    }
}

TEST(BatchCommand, GOfOneOrMoreSaysUnavailable) {
    TempFolder folder;
    const std::string flat =
        folder.Write("flat.txt", "\"flat\",\"a\",\"b\"\n0,50,0\n1,50,20\n2,50,21\n4,50,25\n");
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
    EXPECT_NE(
        outcome.err.find("Data file '" + bad + "', line 3, row 1: more dead (60) than tested (50)."),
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
    EXPECT_EQ(
        lines[1].rfind(
            kExample + ",Toxicity test of the built-in example: mortality of insects by dose,5,", 0),
        0u)
        << lines[1];
    const std::string refusal =
        "Data file '" + bad + "', line 3, row 1: more dead (60) than tested (50).";
    EXPECT_EQ(lines[2], bad + ",,,,,,,,,,,,,,,,\"" + refusal + "\"");
    // The file name and the description, each with a comma, stay one field each.
    const std::string oddName = "\"" + folder.Path().string() + "/strain \"\"K\"\", lab.txt\"";
    EXPECT_EQ(lines[3].rfind(oddName + ",\"Kisumu, lab test of the built-in example", 0), 0u)
        << lines[3];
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
    EXPECT_EQ(outcome.err,
              "probit-batch: " + few + ": the analysis stopped: Degree of freedom = 0, stop!\n");
    EXPECT_EQ(outcome.out.rfind("Reference: " + kExample + "\n  Toxicity test", 0), 0u) << outcome.out;
    const std::string resistant =
        "\n" + kResistant +
        "\n"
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
    EXPECT_NE(lines[2].find(",4.95937642376739,4.23824294443401,5.80321015927615,yes,"),
              std::string::npos)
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
        EXPECT_NE(outcome.err.find(
                      "the reference cannot be analysed, so nothing was compared: Data file '" + bad),
                  std::string::npos)
            << outcome.err;
    }
}

namespace {

// Standard output on a full disk: every write fails, or the writes are kept
// in a buffer and only the flush fails, as with a redirection to a file.
class FullDisk : public std::streambuf {
public:
    // The buffer sets up no area of its own, so each character or block written goes straight to
    // one of the functions below.
    explicit FullDisk(bool failOnFlush) : failOnFlush_(failOnFlush) {}

protected:
    int_type overflow(int_type c) override { return failOnFlush_ ? c : traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        return failOnFlush_ ? count : 0;
    }
    int sync() override { return failOnFlush_ ? -1 : 0; }

private:
    bool failOnFlush_;
};

}  // namespace

TEST(BatchCommand, AStandardOutputThatCannotBeWrittenFails) {
    TempFolder folder;
    const std::string data = folder.Write("example.txt", ReadWholeFile(kExample));
    // One call for each way of producing text: the help, an analysis with and without files, the
    // summary table, and a comparison as text and as a table. Each has to notice the failure by
    // itself.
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
            // The error stream works, so the message can still be told to the user.
            std::ostringstream err;
            EXPECT_EQ(RunBatchCommand(args, out, err), 1);
            EXPECT_NE(err.str().find("probit-batch: cannot write to standard output"), std::string::npos)
                << err.str();
        }
    }
}

TEST(BatchCommand, Usage) {
    // In turn: no arguments, an unknown option, a reference with nothing to compare, an option
    // lacking its value, and a second reference. Each is refused with 2, apart from the 1 that is
    // kept for trouble with files.
    EXPECT_EQ(Batch({}).status, 2);
    EXPECT_EQ(Batch({"--frobnicate", kExample}).status, 2);
    EXPECT_EQ(Batch({"--compare", kExample}).status, 2);
    EXPECT_EQ(Batch({"--summary", "--compare"}).status, 2);
    EXPECT_EQ(Batch({"--compare", kExample, "--compare", kResistant, kExample}).status, 2);
    // Help that was asked for goes to standard output and gives 0.
    Outcome help = Batch({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: probit-batch"), std::string::npos);
    EXPECT_NE(help.out.find("probit-batch --compare examples/example.txt examples/resistant.txt"),
              std::string::npos);
}

namespace {

// The number after "NAME = " in a line of the text, as written.
double ValueAfter(const std::string& text, const std::string& name) {
    // Takes the first occurrence of the name, so callers cut the text down when several blocks
    // have the same line.
    const std::size_t at = text.find(name + " = ");
    EXPECT_NE(at, std::string::npos) << name << " in\n" << text;
    // The 3 is the length of " = ", and the conversion stops at the first character that is not
    // part of a number: "RR50 = 1  (95% ..." gives 1. When the name is absent the expectation has
    // already failed, and NAN merely lets the test run on.
    return at == std::string::npos ? NAN : std::stod(text.substr(at + name.size() + 3));
}

// The log lethal dose of a line a + b x at a probit.
double LogDoseAt(double a, double b, double probit) {
    return (probit - a) / b;
}

}  // namespace

TEST(BatchCommand, ComparingTwoOrMoreFilesEndsWithTheTestsAcrossThemAll) {
    TempFolder folder;
    const std::string few = folder.Write("few.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,10\n2,50,20\n");

    // One file: the comparison as before, no tests.
    const Outcome one = Batch({"--compare", kExample, kResistant});
    EXPECT_EQ(one.out.find("Likelihood-ratio tests"), std::string::npos) << one.out;

    const Outcome three = Batch({"--compare", kExample, kResistant, kField});
    EXPECT_EQ(three.status, 0) << three.err;
    // The blocks of the files stay first, as with one file.
    EXPECT_EQ(three.out.rfind(one.out, 0), 0u);
    const std::size_t tests = three.out.find("\nLikelihood-ratio tests of the probit lines");
    ASSERT_NE(tests, std::string::npos) << three.out;
    const std::string end = three.out.substr(tests);
    // Three lines: 4 df for equality, 2 for parallelism, three pairs; the
    // field strain's shallow line is not parallel to the others.
    EXPECT_NE(end.find("Equality of all lines: LR = 188.6157 with 4 df"), std::string::npos) << end;
    EXPECT_NE(end.find("Parallelism of all lines: LR = 37.1889 with 2 df"), std::string::npos) << end;
    EXPECT_NE(end.find("Holm's method over 3 pairs"), std::string::npos) << end;
    EXPECT_NE(end.find("  '" + kResistant + "' and '" + kField + "': LR = "), std::string::npos) << end;
    EXPECT_NE(end.find("  '" + kResistant +
                       "': chi-square = 1.54042109110302 with 1 df (5% critical value "
                       "3.84): parallel\n"),
              std::string::npos)
        << end;
    EXPECT_NE(end.find("  '" + kField +
                       "': chi-square = 24.2662112471426 with 1 df (5% critical value "
                       "3.84): not parallel"),
              std::string::npos)
        << end;

    // A file that cannot be analysed is named and left out: two lines remain.
    const Outcome refused = Batch({"--compare", kExample, few, kField});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("Left out of the tests below, as not analysed: " + few + "\n"),
              std::string::npos)
        << refused.out;
    EXPECT_NE(refused.out.find("Equality of all lines: LR = "), std::string::npos);
    EXPECT_NE(refused.out.find(" with 2 df"), std::string::npos);
    EXPECT_EQ(refused.out.find("Pairwise tests"), std::string::npos) << refused.out;

    // The same tests as a table, in a call of their own; the table of ratios
    // stays as it is for any number of files.
    const Outcome table = Batch({"--compare", kExample, "--summary", "--tests", kResistant, kField});
    EXPECT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 8u) << table.out;
    EXPECT_EQ(lines[0], "test,first,second,statistic,df,f,f_df2,p_value,adjusted_p_value,verdict,note");
    EXPECT_EQ(lines[1].rfind("equality,,,188.615677898236,4,,,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].size() - 11), ",different,");
    EXPECT_EQ(lines[2].rfind("parallelism,,,37.1888638405501,2,,,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[5].rfind("pairwise equality," + kResistant + "," + kField + ",", 0), 0u) << lines[5];
    EXPECT_EQ(lines[6], "parallelism with the reference," + kExample + "," + kResistant +
                            ",1.54042109110302,1,,,,,parallel,");
    EXPECT_EQ(lines[7], "parallelism with the reference," + kExample + "," + kField +
                            ",24.2662112471426,1,,,,,not parallel,");
    const Outcome ratios = Batch({"--compare", kExample, "--summary", kResistant, kField});
    EXPECT_EQ(Lines(ratios.out).size(), 3u) << ratios.out;
    EXPECT_EQ(ratios.out.rfind("reference,file,description,rr10,", 0), 0u);
}

TEST(BatchCommand, TheTestsTakeAtMostTwentyFilesTogether) {
    // The reference and 19 files are tested; with one more the text says why
    // there are no tests, and the table of tests fails.
    std::vector<std::string> args = {"--compare", kExample};
    for (int i = 0; i < 19; ++i) args.push_back(i % 2 ? kResistant : kField);
    const Outcome twenty = Batch(args);
    EXPECT_EQ(twenty.status, 0) << twenty.err;
    EXPECT_NE(twenty.out.find("Holm's method over 190 pairs"), std::string::npos);

    args.push_back(kResistant);
    const Outcome more = Batch(args);
    EXPECT_EQ(more.status, 0) << more.err;
    EXPECT_EQ(more.out.find("Likelihood-ratio tests"), std::string::npos);
    EXPECT_NE(
        more.out.find("\nTests across the files: left out, since they take at most 20 files together "
                      "(the reference and 19 others) and 21 were analysed"),
        std::string::npos)
        << more.out.substr(more.out.size() - 400);

    args.insert(args.begin() + 2, {"--summary", "--tests"});
    const Outcome table = Batch(args);
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(Lines(table.out).size(), 1u) << table.out;
    EXPECT_NE(table.err.find("the tests take at most 20 files together"), std::string::npos)
        << table.err;
}

TEST(BatchCommand, LethalDoseLevelsOfTheSummariesAndRatios) {
    // Levels 50 and 90 are the classic summary, byte for byte.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--no-files", kExample, kField},
                                                                  {"--summary", kExample, kField}}) {
        std::vector<std::string> withLevels = args;
        withLevels.insert(withLevels.begin(), {"--ld", "50,90"});
        EXPECT_EQ(Batch(withLevels).out, Batch(args).out) << args[0];
    }

    // LD25 is the report table's (its four-decimal probit 4.3255), LD35 is at
    // the exact probit of 35 %.
    const Outcome summary = Batch({"--summary", "--ld", "25, 35", kExample});
    ASSERT_EQ(summary.status, 0) << summary.err;
    const std::vector<std::string> lines = Lines(summary.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "file,description,doses,a,b,se_b,chi_square,df,h,g,ld25,ld25_lower,ld25_upper,"
              "ld35,ld35_lower,ld35_upper,status");
    const Outcome text = Batch({"--no-files", "--ld", "25,35", kExample});
    const double a = NumberOf(kExampleResults.interceptA), b = NumberOf(kExampleResults.slopeB);
    EXPECT_TRUE(CloseTo(ValueAfter(text.out, "LD25"), std::pow(10.0, LogDoseAt(a, b, 4.3255)), 13));
    EXPECT_TRUE(CloseTo(ValueAfter(text.out, "LD35"),
                        std::pow(10.0, LogDoseAt(a, b, 5 - 0.385320466407568)), 13));
    EXPECT_NE(lines[1].find("," + text.out.substr(text.out.find("LD35 = ") + 7, 10)), std::string::npos);

    // A ratio at any level: log10 RR = x(file) - x(reference) at the exact probit.
    const Outcome compared = Batch({"--compare", kExample, "--ld", "25,95", kField});
    ASSERT_EQ(compared.status, 0) << compared.err;
    const std::size_t field = compared.out.find("\n" + kField + "\n");
    ASSERT_NE(field, std::string::npos);
    const double fieldA = ValueAfter(compared.out.substr(field), "Probit line: y");
    const double fieldB = 1.69207713117779;
    for (const auto& [name, probit] : {std::pair<const char*, double>{"RR25", 5 - 0.674489750196082},
                                       {"RR95", 5 + 1.64485362695147}}) {
        EXPECT_TRUE(CloseTo(ValueAfter(compared.out, name),
                            std::pow(10.0, LogDoseAt(fieldA, fieldB, probit) - LogDoseAt(a, b, probit)),
                            12))
            << name;
    }
    EXPECT_EQ(compared.out.find("RR50"), std::string::npos);
    EXPECT_EQ(compared.out.find("RR10"), std::string::npos) << "the levels replace the classic ones";

    const Outcome ratios = Batch({"--compare", kExample, "--summary", "--ld", "25,95", kField});
    EXPECT_EQ(Lines(ratios.out)[0],
              "reference,file,description,rr25,rr25_lower,rr25_upper,rr25_significant,rr95,rr95_lower,"
              "rr95_upper,rr95_significant,parallel_chi_square,parallelism,status");

    for (const char* bad : {"0", "100", "abc", "50,,x", "", "99.99999999999999", "1e-300", "99.999"}) {
        const Outcome refused = Batch({"--summary", "--ld", bad, kExample});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_EQ(refused.err.rfind("probit-batch: --ld: ", 0), 0u) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

// A value a message shows reaches the terminal escaped, whichever option
// brought it: one quoting serves them all.
TEST(BatchCommand, ValuesInMessagesAreQuotedAndEscaped) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--ld", "\x1b[31m"}, "probit-batch: --ld: LD level '\\x1b[31m' is not a number."},
        {{"--ld", "50,\x1b[31m9"}, "probit-batch: --ld: LD level '\\x1b[31m9' is not a number."},
        {{"--model", "\x1b[2J"}, "probit-batch: --model: unknown model '\\x1b[2J'"},
        {{"--fit", "m\x07l"}, "probit-batch: --fit: unknown fit 'm\\x07l'"},
        {{"--natural", "\x1b"}, "probit-batch: --natural: unknown word '\\x1b'"},
        {{"--only", "report,\x1b"}, "probit-batch: --only: unknown kind of output file '\\x1b'"},
        {{"--\x1b"}, "probit-batch: unknown option '--\\x1b'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(kExample);
        const Outcome refused = Batch(args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.rfind(c.message, 0), 0u) << refused.err;
        EXPECT_EQ(refused.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(refused.err.find('\x07'), std::string::npos);
    }
}

// A data file's name shown in a note or a warning is escaped as in every message.
TEST(BatchCommand, FileNamesInNotesAreEscaped) {
    TempFolder folder;
    const std::string data = folder.Write("a\x1b[2J.txt", ReadWholeFile(kExample));
    const std::string dotted = (folder.Path() / "." / "a\x1b[2J.txt").string();
    const Outcome twice = Batch({data, dotted});
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_NE(
        twice.out.find("The same data file as " + (folder.Path() / "a\\x1b[2J.txt").string() + " above"),
        std::string::npos)
        << twice.out;
    EXPECT_EQ(twice.out.find('\x1b'), std::string::npos);
}

TEST(BatchCommand, OnlyTheNamedOutputFilesAreWritten) {
    const char* const suffixes[] = {"-0_output.txt", "-1_fig.txt", "-2_Normal density-Probit.txt",
                                    "-3_Normal density-LogDoseTested.txt"};
    const struct {
        const char* kinds;
        // The order of the words and a repeated word make no difference, so a set is enough to say
        // what is expected.
        std::set<int> written;  // indexes into suffixes
    } cases[] = {
        {"report", {0}},
        {"report,fig", {0, 1}},
        {"curves", {2, 3}},
        {"fig,probit-curves", {1, 2}},
        {"logdose-curves,report,report", {0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        // A new folder for each case, so that no output of the case before can be taken for this
        // one's.
        TempFolder folder;
        const std::string data = folder.Write("trial.txt", ReadWholeFile(kExample));
        const std::string stem = (folder.Path() / "trial").string();
        // Files of an earlier analysis that this call is not to write stay as they were.
        for (const char* suffix : suffixes) folder.Write(std::string("trial") + suffix, "earlier");
        const Outcome outcome = Batch({"--only", c.kinds, data});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        for (int i = 0; i < 4; ++i) {
            const bool written = c.written.count(i) > 0;
            // Every output file exists beforehand with the text "earlier", so existence proves
            // nothing; changed text shows that a file was written, unchanged text that it was left
            // alone.
            EXPECT_EQ(ReadWholeFile(stem + suffixes[i]) != "earlier", written) << suffixes[i];
            // The messages must agree with the disk: a file is announced exactly when it was
            // written.
            EXPECT_EQ(outcome.out.find("  Wrote " + stem + suffixes[i]) != std::string::npos, written);
        }
    }

    // These are refused for what the list says or for what stands beside it. In the case without a
    // list the data file's path is taken as the list, and so reported as an unknown kind.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refusals[] = {
        {{"--only", "data", kExample}, "writes no data file"},
        {{"--only", "report,figure", kExample}, "unknown kind of output file 'figure'"},
        {{"--only", "", kExample}, "unknown kind of output file ''"},
        {{"--only", kExample}, "unknown kind of output file"},
        {{"--only", "report", "--no-files", kExample}, "--only chooses the output files"},
        {{"--summary", "--only", "report", kExample}, "--only chooses the output files"},
        {{"--only", "report", "--only", "fig", kExample}, "--only takes one list"},
    };
    for (const auto& refusal : refusals) {
        // All of them give 2, and a part of the message shows that the call was refused for the
        // expected reason and not for another.
        const Outcome outcome = Batch(refusal.args);
        EXPECT_EQ(outcome.status, 2) << refusal.message;
        EXPECT_NE(outcome.err.find(refusal.message), std::string::npos) << outcome.err;
    }
}

TEST(BatchCommand, FilesAnalysedAtTheSameTimeArePrintedInTheirOrder) {
    // Good files, refused ones and a clash of output names, analysed one at a
    // time and several at a time: the same text, messages, status and files.
    TempFolder folder;
    std::vector<std::string> files;
    for (int i = 0; i < 14; ++i) {
        const std::string name = "strain-" + std::to_string(i);
        if (i % 5 == 3) {
            files.push_back(folder.Write(name + ".txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,60\n"));
        } else {
            files.push_back(folder.Write(name + ".txt", ReadWholeFile(i % 2 ? kResistant : kField)));
        }
    }
    files.push_back(folder.Write("strain-2.csv", ReadWholeFile(kExample)));  // the names of strain-2.txt
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"--summary"},
        {"--compare", kExample},
        {"--compare", kExample, "--summary"},
        {"--compare", kExample, "--summary", "--tests"}};
    for (const auto& call : calls) {
        SCOPED_TRACE(call.empty() ? "analyse and save" : call.back());
        std::vector<std::string> args = call;
        args.insert(args.end(), files.begin(), files.end());
        std::vector<std::string> alone = args, together = args;
        alone.insert(alone.begin(), {"--jobs", "1"});
        together.insert(together.begin(), {"--jobs", "4"});
        const Outcome first = Batch(alone);
        const Outcome second = Batch(together);
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.status, first.status);
        EXPECT_EQ(second.out, first.out);
        EXPECT_EQ(second.err, first.err);
    }
    // The earlier of the two files with the same output names wrote them.
    EXPECT_EQ(
        ReadWholeFile(folder.Path() / "strain-2-0_output.txt").rfind("Project : Field population", 0),
        0u);
}

TEST(BatchCommand, JobsTakesOneWholeNumber) {
    // Given twice, like every other option with a value, --jobs is refused
    // rather than the later one silently winning.
    const std::vector<std::vector<std::string>> refused = {{"--jobs", "0"},
                                                           {"--jobs", "x"},
                                                           {"--jobs", "-2"},
                                                           {"--jobs", "257"},
                                                           {"--jobs", "2", "--jobs", "3"},
                                                           {"--jobs", "2", "--summary", "--jobs", "2"},
                                                           {"--jobs"}};
    for (const std::vector<std::string>& args : refused) {
        const Outcome outcome = Batch(Joined(args, {"--no-files", kExample}));
        EXPECT_EQ(outcome.status, 2) << args.back();
        EXPECT_EQ(
            outcome.err.rfind(
                "probit-batch: --jobs takes one whole number of files at a time, from 1 to 256\n", 0),
            0u)
            << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

namespace {

// The threads this process runs.
int ThreadsOfThisProcess() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

// Standard output that counts the process's threads at the first write, and
// then fails, so that the call stops there.
class CountsThreadsAtTheFirstWrite : public std::streambuf {
public:
    int threads = 0;

protected:
    int_type overflow(int_type) override {
        Count();
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        Count();
        return 0;
    }

private:
    void Count() {
        if (threads == 0) threads = ThreadsOfThisProcess();
    }
};

}  // namespace

TEST(BatchCommandDeathTest, NoMoreFilesAtATimeThanProcessors) {
    // More files at a time than processors only makes them wait for one
    // another and for the disk: --jobs above the processors the process may
    // use gives one file for each of them. The threads a call runs are
    // counted while it prints its first file, when every one has started.
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const struct {
        std::vector<std::string> jobs;
        int processors;
        int threads;  // besides those running before the call
    } cases[] = {
        {{"--jobs", "8"}, 1, 0}, {{}, 1, 0}, {{"--jobs", "256"}, 2, 1}, {{}, 2, 1},
        {{"--jobs", "1"}, 2, 0},
    };
    for (const auto& c : cases) {
        if (CPU_COUNT(&allowed) < c.processors) continue;
        SCOPED_TRACE(std::to_string(c.processors) + " processors, " +
                     (c.jobs.empty() ? std::string("no --jobs") : "--jobs " + c.jobs[1]));
        const auto runOnTheProcessors = [&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (int cpu = 0, taken = 0; taken < c.processors; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &some);
                    ++taken;
                }
            }
            ::sched_setaffinity(0, sizeof some, &some);
            const int before = ThreadsOfThisProcess();
            CountsThreadsAtTheFirstWrite counter;
            std::ostream out(&counter);
            std::ostringstream err;
            RunBatchCommand(
                Joined(Joined({"--no-files"}, c.jobs), std::vector<std::string>(40, kExample)), out,
                err);
            std::_Exit(counter.threads - before);
        };
        EXPECT_EXIT(runOnTheProcessors(), ::testing::ExitedWithCode(c.threads), "");
    }
}

TEST(BatchCommand, AStandardOutputThatCannotBeWrittenStopsTheFilesAfterIt) {
    // Every write fails at the first file: the files analysed at the same
    // time may be saved, but not the forty.
    TempFolder folder;
    std::vector<std::string> args = {"--jobs", "2"};
    for (int i = 0; i < 40; ++i) {
        args.push_back(folder.Write("bioassay-" + std::to_string(i) + ".txt", ReadWholeFile(kExample)));
    }
    FullDisk disk(false);
    std::ostream out(&disk);
    std::ostringstream err;
    EXPECT_EQ(RunBatchCommand(args, out, err), 1);
    EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos) << err.str();
    int reports = 0;
    for (int i = 0; i < 40; ++i) {
        reports +=
            std::filesystem::exists(folder.Path() / ("bioassay-" + std::to_string(i) + "-0_output.txt"));
    }
    EXPECT_GE(reports, 1);
    EXPECT_LT(reports, 20);
}

TEST(BatchCommandDeathTest, ReplacingManyFilesUnderALowLimitOfOpenFiles) {
    // The old files held until they are let go never take the descriptors
    // the saves need, however low the limit.
    TempFolder folder;
    std::vector<std::string> args = {"--jobs", "3"};
    for (int i = 0; i < 40; ++i) {
        args.push_back(folder.Write("bioassay-" + std::to_string(i) + ".txt", ReadWholeFile(kExample)));
    }
    // Run in this process under the normal limit. Without these files the second run would have
    // nothing to replace and would not hold any old ones.
    ASSERT_EQ(Batch(args).status, 0);  // the files to replace
    // Runs in the child process of the death test, so the lowered limit ends with the child and
    // does not reach the tests after it.
    const auto replaceUnderTheLimit = [&] {
        rlimit limit{};
        // Setting the hard limit too keeps the command from raising its own limit again. Forty
        // data files with four outputs each mean 160 old files against 24 descriptors.
        limit.rlim_cur = limit.rlim_max = 24;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        const Outcome outcome = Batch(args);
        // Shown before the child ends, so that a failure of the test comes with the command's own
        // messages.
        std::cerr << outcome.err << std::endl;
        // Leaves at once with the command's status, which the parent compares with 0; no
        // destructor or exit handler runs in the child.
        std::_Exit(outcome.status);
    };
    EXPECT_EXIT(replaceUnderTheLimit(), ::testing::ExitedWithCode(0), "");
}

namespace {

const std::string kFumigant = std::string(PROBIT_EXAMPLES_DIR) + "/fumigant.txt";

// Every example and test data file, refused ones among them, in name order.
std::vector<std::string> EveryDataFile() {
    std::vector<std::string> files;
    // Looks only at the folders themselves, not below them, so the stored reports in the "golden"
    // folder are not taken for data files.
    for (const char* folder : {PROBIT_EXAMPLES_DIR, PROBIT_TEST_DATA_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
        }
    }
    // A directory is listed in no particular order; sorting gives each run the same argument list.
    std::sort(files.begin(), files.end());
    return files;
}

// The lines of a readable text that begin with one of the prefixes, in order.
std::vector<std::string> LinesStartingWith(const std::string& text,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// The field of a CSV record in the named column, its quotes taken off.
std::string FieldOf(const std::string& header, const std::string& record, const std::string& column) {
    auto split = [](const std::string& line) {
        // Starts with one empty field, so a record always has one field more than it has
        // separating commas.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Inside quotes a doubled quote stands for one, and the second is skipped. This must
            // be tested before the single quote, which would otherwise end the field. "strain
            // ""K""" comes out as strain "K".
            if (line[i] == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += line[i];
            }
        }
        return fields;
    };
    const std::vector<std::string> names = split(header), fields = split(record);
    const auto at = std::find(names.begin(), names.end(), column);
    EXPECT_NE(at, names.end()) << column;
    const auto index = static_cast<std::size_t>(at - names.begin());
    // An absent column or a short record gives an empty text, which looks like an empty field; the
    // expectation above tells the two apart for the column.
    return index < fields.size() ? fields[index] : "";
}

const std::vector<std::string> kRunFitNamed = {"--model", "probit",    "--fit",
                                               "classic", "--natural", "fixed"};

}  // namespace

TEST(BatchCommandFitChoice, TheRunsOwnFitNamedGivesTodaysResultsWithTheColumnsOfTheChoice) {
    // Naming the Run's own fit changes no number: each table record is the
    // plain one with the choice's columns after it, and the lethal doses and
    // ratios of the texts are the same lines; every example and test file,
    // refused ones too, and the same messages and exit status.
    const std::vector<std::string> files = EveryDataFile();
    const std::vector<std::vector<std::string>> tables = {
        {"--summary"},
        {"--summary", "--ld", "10,50,99.9"},
        {"--compare", kExample, "--summary"},
        {"--compare", kExample, "--summary", "--ld", "25,90"},
    };
    for (const std::vector<std::string>& args : tables) {
        const Outcome plain = Batch(Joined(args, files));
        const Outcome chosen = Batch(Joined(Joined(args, kRunFitNamed), files));
        EXPECT_EQ(chosen.status, plain.status) << args[0];
        EXPECT_EQ(chosen.err, plain.err) << args[0];
        const std::vector<std::string> plainLines = Lines(plain.out), chosenLines = Lines(chosen.out);
        ASSERT_EQ(chosenLines.size(), plainLines.size()) << args[0];
        ASSERT_EQ(chosenLines.size(), files.size() + 1);
        EXPECT_EQ(chosenLines[0], plainLines[0] + ",model,fit,natural_mortality,natural_mortality_se");
        for (std::size_t i = 1; i < plainLines.size(); ++i) {
            EXPECT_EQ(chosenLines[i].rfind(plainLines[i] + ",probit,classic,", 0), 0u) << chosenLines[i];
        }
    }
    // The example's control: none of 49 dead, held fixed, no standard error.
    const std::vector<std::string> example =
        Lines(Batch(Joined({"--summary"}, Joined(kRunFitNamed, {kExample}))).out);
    EXPECT_EQ(FieldOf(example[0], example[1], "natural_mortality"), "0");
    EXPECT_EQ(FieldOf(example[0], example[1], "natural_mortality_se"), "");

    const std::vector<std::vector<std::string>> texts = {
        {"--no-files"},
        {"--no-files", "--ld", "25,99.9"},
        {"--compare", kExample},
        {"--compare", kExample, "--ld", "5,50,95"},
    };
    const std::vector<std::string> resultLines = {
        "  LD", "  RR", "  Parallelism", "  Equality", "  Parallelism of", "  \""};
    for (const std::vector<std::string>& args : texts) {
        const Outcome plain = Batch(Joined(args, {kResistant, kField, kFumigant}));
        const Outcome chosen =
            Batch(Joined(Joined(args, kRunFitNamed), {kResistant, kField, kFumigant}));
        EXPECT_EQ(chosen.status, 0) << args[0] << chosen.err;
        EXPECT_EQ(LinesStartingWith(chosen.out, resultLines), LinesStartingWith(plain.out, resultLines))
            << args[0];
        EXPECT_NE(chosen.out.find("  Fit: probit, classic fit, natural mortality held fixed\n"),
                  std::string::npos);
    }
}

TEST(BatchCommandFitChoice, WordsAndCombinationsThatAreRefused) {
    const struct {
        std::vector<std::string> args;
        const char* message;  // part of the message, naming what was wrong
    } cases[] = {
        {{"--model", "probitt"}, "--model: unknown model 'probitt'"},
        {{"--model", "Logit"}, "--model: unknown model 'Logit'"},
        {{"--fit", "mle"}, "--fit: unknown fit 'mle'"},
        {{"--natural", "free"}, "--natural: unknown word 'free'"},
        {{"--model", "logit", "--model", "probit"}, "--model takes one model"},
        {{"--fit"}, "--fit takes one fit"},
        {{"--natural", "estimated"}, "--natural estimated goes with --fit ml"},
        {{"--fit", "classic", "--natural", "estimated", "--summary"},
         "--natural estimated goes with --fit ml"},
        {{"--only", "report", "--model", "logit"},
         "--only chooses the output files, which hold the Run's"},
        {{"--models", "--model", "logit"}, "only --natural goes with it"},
        {{"--models", "--fit", "ml"}, "only --natural goes with it"},
        {{"--models", "--ld", "50"}, "--models goes with"},
        {{"--models", "--compare", kExample}, "--models goes with"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args =
            c.args.size() == 1 ? Joined(c.args, {}) : Joined(c.args, {kExample});
        const Outcome outcome = Batch(args);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.message;
    }
}

TEST(BatchCommandFitChoice, AChosenFitIsPrintedAndWritesNoOutputFile) {
    // The output files are the Run's report: with a chosen fit nothing is
    // written beside the data, and each file's text is its fit's summary at
    // the levels asked for.
    TempFolder folder;
    const std::string example = folder.Write("example.txt", ReadWholeFile(kExample));
    const std::string fumigant = folder.Write("fumigant.txt", ReadWholeFile(kFumigant));
    const Outcome outcome =
        Batch({"--model", "logit", "--fit", "ml", "--ld", "50,95", example, fumigant});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
    const FitChoice logit{ResponseModel::Logit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed};
    std::size_t at = 0;
    for (const std::string& path : {example, fumigant}) {
        const std::string summary =
            FormatModelFitSummary(FitModel(AnalyseDataFile(path).dataset, logit), {50, 95});
        at = outcome.out.find(path + "\n", at);
        ASSERT_NE(at, std::string::npos) << path;
        EXPECT_NE(outcome.out.find(summary, at), std::string::npos) << outcome.out;
    }
    EXPECT_EQ(LinesStartingWith(outcome.out, {"  LD"}).size(), 4u);
}

TEST(BatchCommandFitChoice, AFitThatIsRefusedNamesTheFileAndGivesStatus1) {
    // The example's control has no natural deaths, so its natural mortality
    // estimated lies on 0; the resistant strain's can be estimated.
    const std::vector<std::string> estimated = {"--fit", "ml", "--natural", "estimated"};
    const std::string boundary = "The natural mortality's estimate lies on the boundary 0";

    const Outcome text = Batch(Joined(estimated, {kExample, kResistant}));
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(
        text.err.rfind("probit-batch: " + kExample +
                           ": probit, maximum likelihood, natural mortality estimated: " + boundary,
                       0),
        0u)
        << text.err;
    EXPECT_NE(text.out.find("  Not fitted: " + boundary), std::string::npos);
    EXPECT_NE(text.out.find("estimated from the control and 6 doses"), std::string::npos) << text.out;

    const Outcome table = Batch(Joined(Joined({"--summary"}, estimated), {kExample, kResistant}));
    EXPECT_EQ(table.status, 1);
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(FieldOf(lines[0], lines[1], "status").find(boundary), std::string::npos);
    EXPECT_EQ(FieldOf(lines[0], lines[1], "a"), "");
    EXPECT_EQ(FieldOf(lines[0], lines[2], "natural_mortality_se").empty(), false);

    const Outcome noReference = Batch(Joined(Joined({"--compare", kExample}, estimated), {kResistant}));
    EXPECT_EQ(noReference.status, 1);
    EXPECT_EQ(noReference.out, "");
    EXPECT_NE(noReference.err.find("the reference's line cannot be fitted, so nothing was compared: " +
                                   kExample),
              std::string::npos);

    // A file whose line fails is left out of the tests across the others,
    // named with why, in the text and in the table of the tests.
    const Outcome tests =
        Batch(Joined(Joined({"--compare", kResistant}, estimated), {kExample, kField, kFumigant}));
    EXPECT_EQ(tests.status, 1);
    const std::size_t heading = tests.out.find(
        "Likelihood-ratio tests of the probit lines (maximum likelihood, "
        "each dataset's natural mortality estimated");
    ASSERT_NE(heading, std::string::npos) << tests.out;
    EXPECT_NE(tests.out.find("Left out of the tests, as their lines could not be fitted:\n  '" +
                                 kExample + "': " + boundary,
                             heading),
              std::string::npos)
        << tests.out;
    EXPECT_NE(tests.out.find("over 3 pairs"), std::string::npos);
    EXPECT_EQ(tests.out.find("'" + kExample + "' and"), std::string::npos);
    const Outcome testsTable = Batch(Joined(
        Joined({"--compare", kResistant, "--summary", "--tests"}, estimated), {kExample, kField}));
    EXPECT_EQ(testsTable.status, 1);
    const std::vector<std::string> records = Lines(testsTable.out);
    ASSERT_GE(records.size(), 3u) << testsTable.out;
    EXPECT_EQ(FieldOf(records[0], records[1], "test"), "left out");
    EXPECT_EQ(FieldOf(records[0], records[1], "first"), kExample);
    EXPECT_EQ(FieldOf(records[0], records[1], "note").rfind(boundary, 0), 0u);
    EXPECT_EQ(FieldOf(records[0], records[2], "test"), "equality");
}

TEST(BatchCommandFitChoice, RatiosOfAChosenModelAtChosenLevels) {
    // RRx is LDx of the file over LDx of the reference, both at the exact
    // value of x % on the logit scale, in the text and in the table alike.
    const std::vector<std::string> logit = {"--model", "logit", "--fit", "ml", "--ld", "50,95"};
    const Outcome own = Batch(Joined(logit, {"--no-files", kExample, kField}));
    const std::size_t fieldAt = own.out.find(kField + "\n");
    ASSERT_NE(fieldAt, std::string::npos);
    const std::string referenceText = own.out.substr(0, fieldAt), fieldText = own.out.substr(fieldAt);

    const Outcome text = Batch(Joined(Joined({"--compare", kExample}, logit), {kField, kResistant}));
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string against = text.out.substr(text.out.find("Against the reference:"));
    const Outcome table =
        Batch(Joined(Joined({"--compare", kExample, "--summary"}, logit), {kField, kResistant}));
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(FieldOf(lines[0], lines[1], "model"), "logit");
    for (const std::string level : {"50", "95"}) {
        const double ratio =
            ValueAfter(fieldText, "LD" + level) / ValueAfter(referenceText, "LD" + level);
        EXPECT_TRUE(CloseTo(ValueAfter(against, "RR" + level), ratio, 12)) << level;
        EXPECT_EQ(NumberOf(FieldOf(lines[0], lines[1], "rr" + level).c_str()),
                  ValueAfter(against, "RR" + level));
    }
    EXPECT_NE(text.out.find("Likelihood-ratio tests of the logit lines"), std::string::npos);
}

TEST(BatchCommandFitChoice, TheThreeModelsOfEachFileSideBySide) {
    const std::string refused = std::string(PROBIT_TEST_DATA_DIR) + "/more-dead.txt";
    const Outcome text = Batch({"--models", kFumigant, refused});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("more-dead.txt"), std::string::npos);
    const std::vector<std::string> models =
        LinesStartingWith(text.out, {"  probit:", "  logit:", "  complementary"});
    ASSERT_EQ(models.size(), 3u) << text.out;
    EXPECT_EQ(models[1].find(": best fit"), models[1].size() - 10);
    EXPECT_EQ(text.out.find(refused), std::string::npos);

    const Outcome table = Batch({"--models", "--natural", "estimated", "--summary", kFumigant, refused});
    EXPECT_EQ(table.status, 1);
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(FieldOf(lines[0], lines[i], "natural_mortality"), "estimated");
        EXPECT_EQ(FieldOf(lines[0], lines[i], "best"), i == 2 ? "yes" : "no") << lines[i];
    }
    EXPECT_EQ(FieldOf(lines[0], lines[4], "log_likelihood"), "");
}

// The maximum-likelihood fits take a file on which Run (the classic fit)
// stops, with too few doses between 0 % and 100 %: in every use, with the
// numbers of the fit itself; the classic fits still refuse it. A likelihood
// without a maximum is refused with why, and a row of less than one insect
// is fitted.
TEST(BatchCommandFitChoice, TheLikelihoodFitsTakeAFileOnWhichRunStops) {
    TempFolder folder;
    const std::string stops = folder.Write(
        "stops.txt",
        "\"Run stops\",\"a\",\"b\"\n0,50,10\n1,50,9\n2,50,10\n4,50,10\n8,50,25\n16,50,45\n32,50,50\n");
    const std::string separated = folder.Write(
        "separated.txt", "\"Separated\",\"a\",\"b\"\n0,50,0\n1,50,0\n2,50,0\n4,50,50\n8,50,50\n");
    const std::string fraction =
        folder.Write("fraction.txt",
                     "\"Fraction\",\"a\",\"b\"\n0,50,0\n1,0.5,0\n2,50,12\n4,50,24\n8,50,39\n16,50,47\n");
    const std::vector<std::string> ml = {"--fit", "ml"};
    const std::vector<std::string> estimated = {"--fit", "ml", "--natural", "estimated"};

    for (const auto& choice : {ml, estimated}) {
        const ModelFit fit =
            FitModel(AnalyseDataFile(stops).dataset,
                     {ResponseModel::Probit, FitMethod::MaximumLikelihood,
                      choice.size() > 2 ? NaturalMortality::Estimated : NaturalMortality::Fixed});
        ASSERT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
        const Outcome text = Batch(Joined(choice, {stops}));
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, stops + "\n  Run stops\n" + FormatModelFitSummary(fit));
        const Outcome table = Batch(Joined(Joined({"--summary"}, choice), {stops}));
        EXPECT_EQ(table.status, 0) << table.err;
        const std::vector<std::string> lines = Lines(table.out);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(FieldOf(lines[0], lines[1], "status"), "ok");
        EXPECT_EQ(FieldOf(lines[0], lines[1], "doses"), "6");
        EXPECT_EQ(FieldOf(lines[0], lines[1], "b"), PlainNumberText(fit.SlopeB()));
        // As the reference of a comparison, and among the files tested.
        const Outcome compared =
            Batch(Joined(Joined({"--compare", stops}, choice), {kResistant, kField}));
        EXPECT_EQ(compared.status, 0) << compared.err;
        EXPECT_NE(compared.out.find("over 3 pairs"), std::string::npos) << compared.out;
        EXPECT_EQ(compared.out.find("Left out"), std::string::npos) << compared.out;
    }
    const Outcome models = Batch({"--models", stops});
    EXPECT_EQ(models.status, 0) << models.err;
    EXPECT_NE(models.out.find(": best fit\n"), std::string::npos) << models.out;

    // The classic fits keep their rule.
    for (const auto& classic : std::vector<std::vector<std::string>>{{}, {"--model", "logit"}}) {
        const Outcome refused = Batch(Joined(Joined({"--no-files"}, classic), {stops}));
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("the analysis stopped: Degree of freedom = 0, stop!"),
                  std::string::npos)
            << refused.err;
    }

    const Outcome none = Batch(Joined(ml, {separated}));
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(
        none.err.find("The data are separated: every dose that killed all insects lies above every dose "
                      "that killed none beyond the natural mortality"),
        std::string::npos)
        << none.err;
    EXPECT_NE(none.err.find("it keeps rising as the slope grows without limit"), std::string::npos);

    const Outcome small = Batch(Joined(ml, {fraction}));
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.out, fraction + "\n  Fraction\n" +
                             FormatModelFitSummary(
                                 FitModel(AnalyseDataFile(fraction).dataset,
                                          {ResponseModel::Probit, FitMethod::MaximumLikelihood})));
}

namespace {

const std::vector<std::string> kDefaultConventionsNamed = {"--heterogeneity", "significant", "--limits",
                                                           "fiducial",        "--measure",   "dose"};
const std::string kResistantPbo = std::string(PROBIT_EXAMPLES_DIR) + "/resistant-pbo.txt";

}  // namespace

TEST(BatchCommandConventions, TheDefaultsNamedGiveTodaysNumbersAndStateThem) {
    // Naming the Run's conventions changes no number: each record is that of
    // the Run's own fit named, with heterogeneity, limits and measure after
    // it, and each text says which rule, limits and measure it used.
    const std::vector<std::string> files = EveryDataFile();
    const std::vector<std::vector<std::string>> tables = {
        {"--summary"},
        {"--compare", kExample, "--summary", "--ld", "25,90"},
        {"--compare", kExample, "--summary", "--tests"},
    };
    for (const std::vector<std::string>& args : tables) {
        const Outcome fit = Batch(Joined(Joined(args, kRunFitNamed), files));
        const Outcome named = Batch(Joined(Joined(args, kDefaultConventionsNamed), files));
        EXPECT_EQ(named.status, fit.status) << args.back();
        EXPECT_EQ(named.err, fit.err) << args.back();
        const std::vector<std::string> fitLines = Lines(fit.out), namedLines = Lines(named.out);
        ASSERT_EQ(namedLines.size(), fitLines.size()) << args.back();
        EXPECT_EQ(namedLines[0], fitLines[0] + ",heterogeneity,limits,measure");
        for (std::size_t i = 1; i < fitLines.size(); ++i)
            EXPECT_EQ(namedLines[i], fitLines[i] + ",significant,fiducial,dose");
    }
    const Outcome text = Batch(Joined(kDefaultConventionsNamed, {"--no-files", kExample}));
    EXPECT_NE(text.out.find("  Fit: probit, classic fit, natural mortality held fixed\n"
                            "  Apply the heterogeneity factor: when significant (the chi-square above "
                            "its 5 % point; t from the program's table)\n"
                            "  Limits: 95 % by Fieller's theorem (fiducial)\n"
                            "  Measure: dose (LD)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  LD50 = " + std::string(kExampleResults.ld50) + "  (95% fiducial limits " +
                            kExampleResults.ld50Lower + " to " + kExampleResults.ld50Upper + ")\n"),
              std::string::npos);
}

TEST(BatchCommandConventions, EachRuleKindOfLimitsAndMeasureIsPrintedAsTheFitGivesIt) {
    // The numbers are the fit's (checked against independent evaluations in
    // conventions_test.cpp); here each option reaches the fit, the words and
    // the columns.
    const struct {
        std::vector<std::string> args;
        FitChoice choice;
        DoseMeasure measure;
        const char* limitsWords;
        const char* fields;  // heterogeneity, limits, measure
    } cases[] = {
        {{"--heterogeneity", "always"},
         {.heterogeneity = ApplyHeterogeneity::Always},
         DoseMeasure::Dose,
         "fiducial limits",
         "always,fiducial,dose"},
        {{"--heterogeneity", "never", "--measure", "concentration"},
         {.heterogeneity = ApplyHeterogeneity::Never},
         DoseMeasure::Concentration,
         "fiducial limits",
         "never,fiducial,concentration"},
        {{"--limits", "delta", "--measure", "time"},
         {.limits = LimitsMethod::Delta},
         DoseMeasure::Time,
         "delta-method limits",
         "significant,delta,time"},
        {{"--fit", "ml", "--limits", "profile", "--heterogeneity", "always"},
         {.method = FitMethod::MaximumLikelihood,
          .heterogeneity = ApplyHeterogeneity::Always,
          .limits = LimitsMethod::Profile},
         DoseMeasure::Dose,
         "profile-likelihood limits",
         "always,profile,dose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const AnalysedFile file = AnalyseDataFile(kFumigant);
        const ModelFit fit = FitModel(file.dataset, c.choice);
        ASSERT_TRUE(fit.Fitted());
        const Outcome text = Batch(Joined(c.args, {"--ld", "50,99", kFumigant}));
        ASSERT_EQ(text.status, 0) << text.err;
        for (double percent : {50.0, 99.0}) {
            const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
            const std::string line = "  " + LethalLevelName(percent, c.measure) + " = " +
                                     PlainNumberText(level.dose) + "  (95% " + c.limitsWords + " " +
                                     PlainNumberText(level.lower) + " to " +
                                     PlainNumberText(level.upper) + ")\n";
            EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
        }
        EXPECT_NE(text.out.find(std::string("  Measure: ") + MeasureOf(c.measure).noun),
                  std::string::npos);
        EXPECT_NE(text.out.find(std::string("(x = log10 ") + MeasureOf(c.measure).noun + ";"),
                  std::string::npos);
        const std::vector<std::string> table =
            Lines(Batch(Joined(c.args, {"--summary", kFumigant})).out);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[1].substr(table[1].size() - std::string(c.fields).size()), c.fields);
        // The column names stay: an LC50 is in ld50.
        EXPECT_EQ(FieldOf(table[0], table[1], "ld50"), CsvNumber(FitLethalDoseAt(fit, 50).dose));
        EXPECT_EQ(FieldOf(table[0], table[1], "h"), CsvNumber(fit.line.heterogeneityFactor));
    }
    // The fumigation test's chi-square is above its df but not significant:
    // "always" applies h and says so.
    const Outcome always = Batch({"--heterogeneity", "always", kFumigant});
    EXPECT_NE(always.out.find(": not heterogeneous (chi-square not significant), heterogeneity factor "
                              "1.12801928484892 applied (always)\n"),
              std::string::npos)
        << always.out;
    // The discriminating dose in the words of the measure, with its limits' kind.
    const Outcome dose =
        Batch({"--diagnostic-dose", kExample, "--measure", "concentration", "--limits", "delta"});
    EXPECT_NE(dose.out.find("  Discriminating concentration = 2 x LC99 = "), std::string::npos)
        << dose.out;
    EXPECT_NE(dose.out.find("(95% delta-method limits "), std::string::npos);
    const std::vector<std::string> doseTable =
        Lines(Batch({"--diagnostic-dose", kExample, "--measure", "time", "--summary"}).out);
    ASSERT_EQ(doseTable.size(), 2u);
    EXPECT_EQ(FieldOf(doseTable[0], doseTable[1], "measure"), "time");
    EXPECT_EQ(FieldOf(doseTable[0], doseTable[1], "heterogeneity"), "significant");
}

TEST(BatchCommandConventions, WordsAndCombinationsThatAreRefused) {
    const std::string pair = kResistant + "=" + kResistantPbo;
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--heterogeneity", "sometimes", kExample}, "--heterogeneity: unknown rule 'sometimes'"},
        {{"--heterogeneity", "Always", kExample}, "--heterogeneity: unknown rule 'Always'"},
        {{"--limits", "wald", kExample}, "--limits: unknown kind of limits 'wald'"},
        {{"--measure", "dosage", kExample}, "--measure: unknown measure 'dosage'"},
        {{"--measure", "time", "--measure", "dose", kExample}, "--measure takes one measure"},
        {{"--limits", "profile", kExample}, "--limits profile goes with --fit ml"},
        {{"--limits", "profile", "--fit", "classic", "--summary", kExample},
         "--limits profile goes with --fit ml"},
        {{"--models", "--heterogeneity", "always", kExample}, "--models goes with"},
        {{"--only", "report", "--measure", "time", kExample}, "--only chooses the output files"},
        {{"--diagnostic", kExample, "--limits", "delta"},
         "--diagnostic goes with --scheme, --sheet and --summary"},
        {{"--synergist", pair, kResistant, kResistantPbo}, "--synergist goes with --compare"},
        {{"--synergist", "nothing", "--compare", kExample, kResistant},
         "--synergist takes WITHOUT=WITH"},
        {{"--compare", kExample, "--synergist", kResistant + "=" + kField, kResistant},
         "WITHOUT=WITH names the file without the synergist"},
        {{"--compare", kExample, "--synergist", kResistantPbo + "=" + kExample, kResistantPbo},
         "WITHOUT=WITH names the file without the synergist"},
        {{"--compare", kExample, "--synergist", pair, "--synergist", kExample + "=" + kResistantPbo,
          kResistant, kResistantPbo},
         "is given twice as tested with a synergist"},
        {{"--compare", kExample, "--summary", "--tests", "--synergist", pair, kResistant, kResistantPbo},
         "which --tests does not print"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Batch(c.args);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.message;
    }
}

TEST(BatchCommandConventions, TheSynergismRatiosOfAFileTestedWithASynergist) {
    // The resistant strain before and after PBO: SR = LD(without) /
    // LD(with), the ratio test with the file with the synergist as its
    // reference, in the text and in the table's own columns.
    const AnalysedFile without = AnalyseDataFile(kResistant);
    const AnalysedFile with = AnalyseDataFile(kResistantPbo);
    const StrainComparison expected = CompareFits(with.run, without.run);
    const std::vector<std::string> call = {
        "--compare", kExample,      "--synergist", kResistant + "=" + kResistantPbo,
        kResistant,  kResistantPbo, kField};
    const Outcome text = Batch(call);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string sr50 = "  SR50 = " + PlainNumberText(expected.rr50.ratio) +
                             "  (95% confidence limits " + PlainNumberText(expected.rr50.lower) +
                             " to " + PlainNumberText(expected.rr50.upper) +
                             "): the synergist makes the insecticide 3.2 times as toxic; significantly "
                             "different from 1\n";
    EXPECT_NE(text.out.find("  Against " + kResistant +
                            ", the same population without the synergist:\n  Parallelism: "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(sr50), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("  SR10 = "), std::string::npos);  // the two lines are parallel

    const std::vector<std::string> table = Lines(Batch(Joined(call, {"--summary"})).out);
    ASSERT_EQ(table.size(), 4u);
    const std::string columns =
        ",parallelism,status,without_synergist,sr10,sr10_lower,sr10_upper,sr10_significant,sr50,"
        "sr50_lower,sr50_upper,sr50_significant,sr90,sr90_lower,sr90_upper,sr90_significant";
    ASSERT_GE(table[0].size(), columns.size());
    EXPECT_EQ(table[0].substr(table[0].size() - columns.size()), columns);
    EXPECT_EQ(FieldOf(table[0], table[2], "without_synergist"), kResistant);
    EXPECT_EQ(FieldOf(table[0], table[2], "sr50"), CsvNumber(expected.rr50.ratio));
    EXPECT_EQ(FieldOf(table[0], table[2], "sr90_upper"), CsvNumber(expected.rr90.upper));
    EXPECT_EQ(FieldOf(table[0], table[2], "sr10_significant"), "yes");
    EXPECT_EQ(FieldOf(table[0], table[1], "sr50"), "");
    EXPECT_EQ(FieldOf(table[0], table[3], "without_synergist"), "");

    // At the levels of --ld, each at the exact probit of its level.
    const Outcome levels = Batch(Joined(call, {"--ld", "25,95"}));
    const LethalDoseRatio sr95 = CompareLethalDoses(with.run.line, without.run.line, ExactProbit(0.95));
    EXPECT_NE(levels.out.find("  SR95 = " + PlainNumberText(sr95.ratio) + "  ("), std::string::npos)
        << levels.out;
    EXPECT_NE(levels.out.find("  SR25 = "), std::string::npos);
}
