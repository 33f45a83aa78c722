// Files and texts that are not what a user meant to give the program: named
// pipes, devices, huge files and lines, escape sequences. Each is refused
// with a message that names it, at once, and the work after it goes on.

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "input/small_text_file.h"
#include "teaching/student_data.h"
#include "tests/batch_run.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

TEST(MessageText, ControlCharactersAreEscapedAndLongValuesCut) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"2.6", "2.6"},
        {"", ""},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f", "del\\x7f"},
        // U+009B, the one-character escape of 8-bit terminals, is a control too.
        {"c1\xc2\x9b"
         "2J",
         "c1\\xc2\\x9b2J"},
        // Letters of every script stay; bytes that are not UTF-8 are shown.
        {"R\xc3\xa9my \xe4\xb8\xad \xf0\x9f\x90\x9c \xc2\xa0",
         "R\xc3\xa9my \xe4\xb8\xad \xf0\x9f\x90\x9c \xc2\xa0"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe2\x82", "\\xe2\\x82"},           // cut off
        {"\x80"
         "a",
         "\\x80a"},
        // Sixty characters are shown whole, sixty-one are cut to 57 and "...".
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(61, 'x'), std::string(57, 'x') + "..."},
        // Characters, not bytes, are counted, and a cut never splits one.
        {[] {
             std::string text;
             for (int i = 0; i < 61; ++i) text += "\xc3\xa9";
             return text;
         }(),
         [] {
             std::string text;
             for (int i = 0; i < 57; ++i) text += "\xc3\xa9";
             return text + "...";
         }()},
        {std::string(56, 'x') + "\x1b\x1b\x1b\x1b\x1b", std::string(56, 'x') + "\\x1b..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownValue(c.text), c.shown) << c.text;
    // A name of a file is escaped the same way, but kept whole.
    const std::string name = "/data/" + std::string(80, 'n') + "\x1b]0;title\x07.txt";
    EXPECT_EQ(EscapedForMessage(name), "/data/" + std::string(80, 'n') + "\\x1b]0;title\\x07.txt");
    // A value of many megabytes is not walked to its end.
    EXPECT_EQ(ShownValue(std::string(20 << 20, ',')), std::string(57, ',') + "...");
}

namespace {

// Files that are not small regular files, and what the readers say of each.
struct NotAFile {
    std::string path;
    std::string reason;  // after "Cannot read the data file 'PATH': "
};

std::vector<NotAFile> NotSmallRegularFiles(const TempFolder& folder) {
    const fs::path fifo = folder.Path() / "pipe.txt";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.Path() / "zeros.txt");
    fs::create_directory(folder.Path() / "folder.txt");
    const std::string large = folder.Write("large.txt", std::string(kMaxSmallFileBytes + 1, '\n'));
    const std::string tooLarge = "it is larger than 4 MB, the most the program reads";
    return {
        {fifo.string(), "it is a named pipe, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {(folder.Path() / "zeros.txt").string(), "it is a device, not a regular file"},
        {(folder.Path() / "folder.txt").string(), "it is a folder"},
        {large, tooLarge},
    };
}

}  // namespace

TEST(HostileFiles, OnlyASmallRegularFileIsRead) {
    // A named pipe would wait for a writer for ever and /dev/zero would fill
    // the memory; both readers refuse them at once, and a file above the
    // bound too.
    TempFolder folder;
    for (const NotAFile& file : NotSmallRegularFiles(folder)) {
        const DataFileRead read = ReadDataFile(file.path);
        EXPECT_EQ(read.error, "Cannot read the data file '" + file.path + "': " + file.reason + ".");
        EXPECT_EQ(read.dataset, Dataset{}) << file.path;

        RandomNumbers random(1);
        const StudentDataReport report = CreateStudentDataFiles(file.path, random, "today");
        EXPECT_EQ(report.message, "Cannot read the class roster '" + file.path + "': " + file.reason +
                                      ". No student data file was written.");
    }

    // A file at the bound is read; one that tells a size of 0 but holds text
    // is read as far as it goes.
    std::string text = ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    while (text.size() + 1000 <= kMaxSmallFileBytes) text += std::string(999, ' ') + "\n";
    text += std::string(kMaxSmallFileBytes - text.size(), '\n');
    const std::string atBound = folder.Write("at-bound.txt", text);
    EXPECT_TRUE(ReadDataFile(atBound).Ok());
    const SmallFileRead status = ReadSmallTextFile("/proc/self/status");
    ASSERT_TRUE(status.Ok()) << status.problem;
    EXPECT_NE(status.text.find("Umask:"), std::string::npos);
}

TEST(HostileFiles, ProbitBatchGoesOnAfterAFileItRefuses) {
    TempFolder folder;
    std::vector<std::string> args = {"--no-files"};
    std::vector<std::string> refusals;
    for (const NotAFile& file : NotSmallRegularFiles(folder)) {
        args.push_back(file.path);
        refusals.push_back("probit-batch: Cannot read the data file '" + file.path +
                           "': " + file.reason + ".\n");
    }
    const std::string longLine =
        folder.Write("long-line.txt", "\"t\",\"a\",\"b\"\n" + std::string(20 << 10, ',') + "\n0,49,0\n");
    args.push_back(longLine);
    refusals.push_back("probit-batch: Data file '" + longLine +
                       "', line 2 is longer than 4096 characters; a line of a data file holds the "
                       "description or a few fields.\n");
    const std::string example = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    args.push_back(example);

    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 1);
    std::string expected;
    for (const std::string& refusal : refusals) expected += refusal;
    EXPECT_EQ(outcome.err, expected);
    EXPECT_EQ(outcome.out.rfind(example + "\n", 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find(std::string("LD50 = ") + kExampleResults.ld50), std::string::npos);
}

TEST(HostileFiles, ProbitBatchPrintsNoControlCharacterOfAFile) {
    // A file's name and description are printed on the terminal; escape
    // sequences in them are shown, not obeyed.
    TempFolder folder;
    std::string example = ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    example.replace(0, example.find('\n'), "\"Strain \x1b]0;owned\x07K\"");
    const std::string data = folder.Write("trial\x1b[2J.txt", example);
    const std::string few =
        folder.Write("few\x1b[1m.txt", "\"x\",\"a\",\"b\"\n0,50,0\n1,50,10\n2,50,20\n");
    const Outcome outcome = Batch({data, few});
    EXPECT_EQ(outcome.status, 1);
    const std::string shown = folder.Path().string() + "/trial\\x1b[2J";
    EXPECT_EQ(outcome.out.rfind(shown + ".txt\n  Strain \\x1b]0;owned\\x07K\n", 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find("  Wrote " + shown + "-0_output.txt\n"), std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.err, "probit-batch: " + folder.Path().string() +
                               "/few\\x1b[1m.txt: the analysis stopped: Degree of freedom = 0, stop!\n");
    for (const std::string& text : {outcome.out, outcome.err}) {
        EXPECT_EQ(text.find_first_of("\x1b\x07"), std::string::npos) << text;
    }
}
