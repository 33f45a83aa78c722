#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "input/data_file_reader.h"
#include "presentation/timer_counters.h"
#include "teaching/greeting.h"
#include "teaching/information_texts.h"
#include "teaching/program_clock.h"
#include "teaching/quotations.h"
#include "teaching/student_data.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Splits at the line feed only, so a carriage return stays as the last character of its line and
// the tests can check for it. A line feed at the very end adds no empty line: "a\r\nb\r\n" gives
// "a\r" and "b\r".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// n and r of a data row "dose,n,r" (line end included).
std::array<int, 2> Counts(const std::string& line) {
    // The row must hold two commas. In "0,49,3\r" they are at 1 and 4; std::stoi then reads
    // "49,3\r" as 49 and "3\r" as 3, because it stops at the first character that is not part of
    // the number. That is why the line end need not be cut off.
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    return {std::stoi(line.substr(first + 1)), std::stoi(line.substr(second + 1))};
}

// GoogleTest builds a new fixture object for each test, so a test starts with an empty folder and
// a generator at the same seed, whatever ran before it.
class StudentData : public ::testing::Test {
protected:
    // The roster's name matters: the student files are named after it, "group.txt" giving
    // "group-...". The path is kept in the fixture so that a test can quote it in an expected
    // message or run the creation again over the same roster.
    StudentDataReport Create(const std::string& roster, const std::string& name = "group.txt") {
        rosterPath = folder.Write(name, roster);
        return CreateStudentDataFiles(rosterPath, random, "12/16/26");
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so they are sorted before a
        // comparison. The list takes in subfolders by name, without their contents, and the roster
        // itself.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    std::string rosterPath;
    RandomNumbers random{7};
};

}  // namespace

TEST_F(StudentData, EachStudentGetsNineLinesThatTheReaderReadsBack) {
    const StudentDataReport report = Create("S01,Alpha\r\n\"S02\", \"Beta Gamma\"\nS03,Delta\n");
    ASSERT_TRUE(report.anyWritten) << report.message;
    EXPECT_EQ(report.title, "Files are ready");
    EXPECT_EQ(report.message.rfind("Files are ready! Congratulation!\n\n3 student data files were "
                                   "written in " +
                                       folder.Path().string() + ".",
                                   0),
              0u)
        << report.message;
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"group-S01-Alpha.txt", "group-S02-Beta Gamma.txt",
                                        "group-S03-Delta.txt", "group.txt"}));

    const int bases[6][2] = {{49, 3}, {50, 6}, {48, 16}, {46, 24}, {49, 42}, {50, 44}};
    for (const std::string& path : report.writtenFiles) {
        const std::string text = ReadWholeFile(path);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 9u) << path;
        for (const std::string& line : lines) EXPECT_EQ(line.back(), '\r') << path;
        EXPECT_EQ(lines[0], "\"Probit analysis\"\r");
        EXPECT_EQ(lines[2], "\"12/16/26\"\r");
        EXPECT_EQ(lines[3].rfind("0,", 0), 0u) << lines[3];
        for (int row = 0; row < 6; ++row) {
            const std::array<int, 2> counts = Counts(lines[3 + row]);
            for (int v = 0; v < 2; ++v) {
                EXPECT_GE(counts[v], bases[row][v]) << path << " row " << row;
                EXPECT_LE(counts[v], bases[row][v] + 2) << path << " row " << row;
            }
        }

        const DataFileRead read = ReadDataFile(path);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.RowsRead(), 6);
        EXPECT_EQ(read.dataset.description, "Probit analysis");
        EXPECT_EQ(read.dataset.control.dose, 0);
        EXPECT_EQ(read.dataset.treated[4].dose, 10.2);
    }
    EXPECT_EQ(Lines(ReadWholeFile(report.writtenFiles[1]))[1], "\"S02-Beta Gamma\"\r");
}

// Both limits fall to the outer values: exactly 0.25 still gives 0 and exactly 0.75 already gives
// 2, so 1 belongs to the open interval between them. That makes the shares a quarter, a half and a
// quarter.
TEST(StudentOffsets, ComeOneToTwoToOne) {
    const struct {
        double u;
        int k;
    } bounds[] = {{0, 0},         {0.25, 0}, {0.2500001, 1}, {0.5, 1},
                  {0.7499999, 1}, {0.75, 2}, {0.9999999, 2}};
    for (const auto& bound : bounds) EXPECT_EQ(StudentOffset(bound.u), bound.k) << bound.u;

    // Over many files of seeded draws.
    RandomNumbers random(20261216);
    std::map<int, int> counts;
    const RosterRecord student{"S01", "Alpha", 1};
    // 2000 files with six rows of two numbers give 24000 offsets, enough to test the shares
    // closely.
    for (int file = 0; file < 2000; ++file) {
        const std::vector<std::string> lines = Lines(StudentDataFileText(student, "today", random));
        const int bases[6][2] = {{49, 3}, {50, 6}, {48, 16}, {46, 24}, {49, 42}, {50, 44}};
        for (int row = 0; row < 6; ++row) {
            const std::array<int, 2> values = Counts(lines[3 + row]);
            // A missing key starts at zero, so the map collects whatever offsets occur. One
            // outside 0 to 2 would add a fourth key and fail the size check below.
            ++counts[values[0] - bases[row][0]];
            ++counts[values[1] - bases[row][1]];
        }
    }
    ASSERT_EQ(counts.size(), 3u);
    const double total = 2000 * 12;
    // The standard error of such a share over 24000 draws is about 0.003, so a tolerance of 0.015
    // leaves more than four of them on either side while still telling a quarter from a third.
    EXPECT_NEAR(counts[0] / total, 0.25, 0.015);
    EXPECT_NEAR(counts[1] / total, 0.50, 0.015);
    EXPECT_NEAR(counts[2] / total, 0.25, 0.015);
}

// Separators, wildcards and control characters each become one underscore. A single dot stays, as
// in "J. R. Smith", but dots in a row are all replaced, so "../../x" turns into six underscores
// and an x. The bytes of an accented letter pass unchanged.
TEST(StudentFileNames, StayInTheRostersFolder) {
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"S01", "S01"},
        {"../../x", "______x"},
        {"a/b\\c", "a_b_c"},
        {"x:y*z?<>|", "x_y_z____"},
        {"tab\there", "tab_here"},
        {"Ren\xC3\xA9", "Ren\xC3\xA9"},
        {"J. R. Smith", "J. R. Smith"},
        {"...", "___"},
        {"a..b", "a__b"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.text), c.part) << c.text;
}

TEST_F(StudentData, ANameWithAPathStaysInTheRostersFolder) {
    // The subfolder has to exist before the roster is written, since opening an output file
    // creates no folders. It also gives the test a level above the roster where a stray file would
    // show up.
    fs::create_directories(folder.Path() / "class");
    rosterPath = folder.Write("class/group.txt", "../../x,Eve\nS/2,..\n");
    const StudentDataReport report = CreateStudentDataFiles(rosterPath, random, "today");
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(report.writtenFiles.size(), 2u) << report.message;
    for (const std::string& path : report.writtenFiles) {
        EXPECT_EQ(fs::path(path).parent_path(), folder.Path() / "class") << path;
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    // Number and name are cleaned separately and then joined with a hyphen, so "S/2" and ".."
    // become "S_2" and "__".
    EXPECT_EQ(fs::path(report.writtenFiles[0]).filename(), "group-______x-Eve.txt");
    EXPECT_EQ(fs::path(report.writtenFiles[1]).filename(), "group-S_2-__.txt");
    // Nothing appeared above the roster's folder.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"class"});
}

TEST_F(StudentData, RecordsThatCleanToOneNameGetTwoFilesTheSameStudentOne) {
    const StudentDataReport report =
        Create("S/1,Ann\nS_1,Ann\nS02,\"Bo \"\"B\"\" Li\"\nS03,Cy\nS03,Cy\n");
    // The "-2" name sorts first because a hyphen comes before a dot in character order.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"group-S03-Cy.txt", "group-S_1-Ann-2.txt",
                                                         "group-S_1-Ann.txt", "group.txt"}))
        << report.message;
    EXPECT_NE(report.message.find("Line 2 (S_1, Ann) gives the same file name as line 1; its file "
                                  "is group-S_1-Ann-2.txt."),
              std::string::npos)
        << report.message;
    EXPECT_NE(report.message.find("Line 5 names the same student as line 4"), std::string::npos);
    EXPECT_NE(report.message.find("3 student data files were written"), std::string::npos);
    // Line 3 breaks a quoted field and is named, the other records are written.
    EXPECT_NE(report.message.find("Not written (1 record):\nLine 3: "), std::string::npos)
        << report.message;
    // Cleaning affects the file name only; the text inside keeps the number as the roster has it,
    // slash included.
    EXPECT_EQ(Lines(ReadWholeFile(folder.Path() / "group-S_1-Ann.txt"))[1], "\"S/1-Ann\"\r");
}

TEST_F(StudentData, ADoubleQuoteInANameBecomesAnApostrophe) {
    const StudentDataReport report = Create("S01,O\"Brien\n");
    ASSERT_EQ(report.writtenFiles.size(), 1u) << report.message;
    EXPECT_EQ(fs::path(report.writtenFiles[0]).filename(), "group-S01-O_Brien.txt");
    EXPECT_EQ(Lines(ReadWholeFile(report.writtenFiles[0]))[1], "\"S01-O'Brien\"\r");
    EXPECT_TRUE(ReadDataFile(report.writtenFiles[0]).Ok());
}

TEST_F(StudentData, RefusedRecordsAreNamedAndTheOthersWritten) {
    const StudentDataReport report =
        Create("S01,Alpha\n\nS02\nS03,Bob,Smith\n\"S04,Dan\n,Eve\nS06, \nS07,Gus\n");
    EXPECT_EQ(report.writtenFiles.size(), 2u);
    EXPECT_EQ(report.title, "Files are ready");
    const std::string expected =
        "Not written (5 records):\n"
        "Line 3: 'S02' has no name; a record is a student number and a name separated by a "
        "comma.\n"
        "Line 4: 3 fields; a record is a student number and a name (put a name that holds a "
        "comma in double quotes).\n"
        "Line 5: a quoted field has no closing double quote.\n"
        "Line 6: the student number is empty.\n"
        "Line 7: the student name is empty.";
    EXPECT_NE(report.message.find(expected), std::string::npos) << report.message;
}

TEST_F(StudentData, EmptyFieldsAfterTheNameAreNotFields) {
    // A spreadsheet writes a row with empty cells after it as "S01,Alpha,".
    const StudentDataReport report =
        Create("S01,Alpha,\nS02,Beta,,\n\"S03\",\"Cy\", \"\" \nS04,,\nS05,Eve,x,\n");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"group-S01-Alpha.txt", "group-S02-Beta.txt",
                                                         "group-S03-Cy.txt", "group.txt"}))
        << report.message;
    EXPECT_NE(report.message.find("Not written (2 records):\n"
                                  "Line 4: the student name is empty.\n"
                                  "Line 5: 3 fields; a record is a student number and a name"),
              std::string::npos)
        << report.message;
    EXPECT_EQ(Lines(ReadWholeFile(folder.Path() / "group-S01-Alpha.txt"))[1], "\"S01-Alpha\"\r");
}

TEST_F(StudentData, HostileRosterLinesAreNamedAndTheOthersWritten) {
    // A line over the bound, values that would drive a terminal or flood the
    // message, and so many refused lines that only the first are listed.
    std::string roster = "S01,Alpha\n" + std::string(5000, ',') + "\n\x1b[2J\n" + std::string(300, 'N') +
                         "\nS02,\x1b]0;x\x07\n";
    for (int i = 0; i < 100000; ++i) roster += "?\n";
    roster += "S03,Cy\n";
    const StudentDataReport report = Create(roster);
    EXPECT_EQ(report.writtenFiles.size(), 3u) << report.message.substr(0, 2000);
    const std::string expected =
        "Not written (100003 records):\n"
        "Line 2: longer than 1024 characters; a record is a student number and a name.\n"
        "Line 3: '\\x1b[2J' has no name; a record is a student number and a name separated by a comma.\n"
        "Line 4: '" +
        std::string(57, 'N') + "...' has no name;";
    EXPECT_NE(report.message.find(expected), std::string::npos) << report.message.substr(0, 2000);
    EXPECT_NE(report.message.find("\n... and 99988 more."), std::string::npos)
        << report.message.substr(0, 2000);
    for (const char c : report.message) EXPECT_FALSE(c == '\x1b' || c == '\x07');
    EXPECT_LT(report.message.size(), 3000u);
    EXPECT_EQ(Lines(ReadWholeFile(folder.Path() / "group-S02-_]0;x_.txt"))[1], "\"S02-\x1b]0;x\x07\"\r");
}

TEST_F(StudentData, ALinkAtAStudentsFileNameIsNeverFollowed) {
    // Links planted in a shared class folder: one to a file elsewhere, one to
    // a file not there yet. Neither is written through nor replaced, whoever
    // owns it; the other students' files are written.
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "victim.txt") << "not a student file";
    fs::create_symlink(elsewhere / "victim.txt", folder.Path() / "group-S01-Alpha.txt");
    fs::create_symlink(elsewhere / "new.txt", folder.Path() / "group-S02-Beta.txt");
    const StudentDataReport report = Create("S01,Alpha\nS02,Beta\nS03,Cy\n");

    EXPECT_EQ(report.writtenFiles,
              std::vector<std::string>{(folder.Path() / "group-S03-Cy.txt").string()});
    for (const char* name : {"group-S01-Alpha.txt", "group-S02-Beta.txt"}) {
        EXPECT_TRUE(fs::is_symlink(folder.Path() / name)) << name;
    }
    EXPECT_EQ(ReadWholeFile(elsewhere / "victim.txt"), "not a student file");
    EXPECT_FALSE(fs::exists(elsewhere / "new.txt"));
    const std::string refusal =
        "': it is a symbolic link, and these files are never written through one.";
    EXPECT_NE(report.message.find("Not written (2 records):\nLine 1 (S01, Alpha): Cannot write '" +
                                  (folder.Path() / "group-S01-Alpha.txt").string() + refusal +
                                  "\nLine 2 (S02, Beta): Cannot write '" +
                                  (folder.Path() / "group-S02-Beta.txt").string() + refusal),
              std::string::npos)
        << report.message;
    // The files are made new, so a second run over the same folder replaces
    // the first run's files.
    const std::string first = ReadWholeFile(folder.Path() / "group-S03-Cy.txt");
    RandomNumbers other(99);
    const StudentDataReport again = CreateStudentDataFiles(rosterPath, other, "tomorrow");
    EXPECT_EQ(again.writtenFiles.size(), 1u);
    EXPECT_EQ(Lines(ReadWholeFile(folder.Path() / "group-S03-Cy.txt"))[2], "\"tomorrow\"\r");
}

TEST_F(StudentData, NothingWrittenIsNeverReportedAsReady) {
    StudentDataReport report = Create("");
    EXPECT_FALSE(report.anyWritten);
    EXPECT_EQ(report.title, "Student data files");
    // Compared as a whole, so no word about success can slip in beside the refusal.
    EXPECT_EQ(report.message, "No student data file was written. The class roster '" + rosterPath +
                                  "' holds no records.");

    // Here the roster is never written. The reason after the colon is left unchecked; the test
    // fixes only the path and the statement that nothing was written.
    report = CreateStudentDataFiles((folder.Path() / "missing.txt").string(), random, "today");
    EXPECT_EQ(
        report.message.rfind(
            "Cannot read the class roster '" + (folder.Path() / "missing.txt").string() + "': ", 0),
        0u)
        << report.message;
    EXPECT_NE(report.message.find("No student data file was written."), std::string::npos);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"group.txt"});
}

TEST_F(StudentData, AtMost99RecordsAndTheRestNamed) {
    std::string roster;
    for (int i = 1; i <= 101; ++i) roster += "S" + std::to_string(i) + ",Kim\n";
    const StudentDataReport report = Create(roster);
    EXPECT_EQ(report.writtenFiles.size(), 99u);
    EXPECT_NE(report.message.find("Not written (2 records):\nLine 100 and after: a roster holds at "
                                  "most 99 records; the 2 records from here on were left out."),
              std::string::npos)
        << report.message;
    EXPECT_FALSE(fs::exists(folder.Path() / "group-S100-Kim.txt"));
}

TEST_F(StudentData, EachFileIsWrittenWholeOrNotAtAll) {
    // An older file of a student is replaced whole; a folder in the way of
    // another student's file leaves that record out and the rest written.
    folder.Write("group-S01-Alpha.txt", "an older file that is much longer than nine lines ... ");
    fs::create_directories(folder.Path() / "group-S02-Beta.txt");
    const StudentDataReport report = Create("S01,Alpha\nS02,Beta\nS03,Cy\n");
    EXPECT_EQ(report.writtenFiles.size(), 2u);
    EXPECT_EQ(Lines(ReadWholeFile(folder.Path() / "group-S01-Alpha.txt")).size(), 9u);
    EXPECT_NE(report.message.find("Not written (1 record):\nLine 2 (S02, Beta): Cannot write '" +
                                  (folder.Path() / "group-S02-Beta.txt").string() +
                                  "': a folder of that name is in the way."),
              std::string::npos)
        << report.message;
    // A name with ".part" would be an unfinished file left behind, also in the case where the
    // folder blocked the final name.
    for (const std::string& name : FilesInFolder())
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_F(StudentData, AShortRosterNameKeepsItsWholeName) {
    const StudentDataReport report = Create("S01,Alpha\n", "abc");
    ASSERT_EQ(report.writtenFiles.size(), 1u);
    // A roster without an ending gives its full name as the prefix, where "group.txt" loses its
    // last four characters.
    EXPECT_EQ(report.writtenFiles[0], (folder.Path() / "abc-S01-Alpha.txt").string());
}

TEST(Quotations, ThirtyTwoSayingsPickedEquallyOften) {
    const std::vector<std::string>& quotations = Quotations();
    ASSERT_EQ(quotations.size(), static_cast<std::size_t>(quotationCount));
    std::size_t shortest = 1000, longest = 0;
    int longer = 0;
    for (const std::string& quotation : quotations) {
        shortest = std::min(shortest, CharacterCount(quotation));
        longest = std::max(longest, CharacterCount(quotation));
        // The limit of 85 is the one at which the font gets smaller, so 19 of the 32 sayings are
        // shown in the smaller size.
        if (CharacterCount(quotation) > 85) ++longer;
    }
    EXPECT_EQ(shortest, 34u);
    EXPECT_EQ(longest, 164u);
    EXPECT_EQ(longer, 19);

    RandomNumbers random(20261216);
    std::map<std::string, int> picks;
    const int draws = 32000;
    // The picks are counted by text, so 32 keys also prove that no two sayings are equal. Each is
    // expected 1000 times; the standard deviation is about 31, so a margin of 150 is nearly five
    // of them.
    for (int i = 0; i < draws; ++i) ++picks[PickQuotation(random)];
    ASSERT_EQ(picks.size(), 32u);
    for (const auto& [quotation, count] : picks) {
        EXPECT_FALSE(quotation.empty());
        EXPECT_NEAR(count, draws / 32, 150) << quotation;
    }
}

TEST(Quotations, TheAuthorStaysWithItsDash) {
    // The space before the dash becomes a no-break space and the dash a non-breaking hyphen, so a
    // line cannot break between the saying and its author. A hyphen inside a word has no space
    // before it and stays as it is.
    EXPECT_EQ(QuotationAsShown("Well begun is half done. -Aristotle"),
              "Well begun is half done.\u00A0\u2011Aristotle");
    EXPECT_EQ(QuotationAsShown("sea-shore, well-known"), "sea-shore, well-known");
}

TEST(Quotations, MoreThan85CharactersGetTheSmallerFont) {
    // The limit is inclusive: 85 characters still get the large font.
    EXPECT_EQ(QuotationFontSize(std::string(85, 'a')), 16);
    EXPECT_EQ(QuotationFontSize(std::string(86, 'a')), 13);
    // Characters, not bytes: 84 letters and one accented letter are 85.
    EXPECT_EQ(QuotationFontSize(std::string(84, 'a') + "\xC3\xA9"), 16);
}

TEST(Greeting, TheHourOfTheClockPicksTheRow) {
    const struct {
        int hour, minute;
        const char* first;
        int fontSize;
    } cases[] = {
        {6, 30, "Good evening!", 36},       {0, 30, "Good evening!", 36},
        {5, 59, "Don't work to hard!", 28}, {1, 0, "Don't work to hard!", 28},
        {7, 0, "Guten Morgen!", 36},        {11, 59, "Guten Morgen!", 36},
        {12, 0, "Good day!", 36},           {18, 59, "Good day!", 36},
        {19, 0, "Good evening!", 36},       {23, 59, "Good evening!", 36},
    };
    for (const auto& c : cases) {
        ProgramClock clock;
        // The clock is set to a fixed time, so the result does not depend on when the test runs.
        // Pairs such as 11:59 and 12:00 show that only the hour counts. Hours 0 and 6 share the
        // evening row, and 1 to 5 have a row of their own with a smaller font.
        clock.StandStillAt(2026, 12, 16, c.hour, c.minute, 0);
        const Greeting greeting = GreetingFor(clock.LocalTime().tm_hour, 0.1);
        EXPECT_EQ(greeting.text, c.first) << c.hour << ":" << c.minute;
        EXPECT_EQ(greeting.fontSize, c.fontSize) << c.hour << ":" << c.minute;
    }
    // u picks one of the three.
    EXPECT_EQ(GreetingFor(6, 0.33).text, "Good evening!");
    EXPECT_EQ(GreetingFor(6, 0.3300001).text, "Guten Abend!");
    EXPECT_EQ(GreetingFor(6, 0.66).text, "Guten Abend!");
    EXPECT_EQ(GreetingFor(6, 0.6600001).text, "Buenas tardes!");
    EXPECT_EQ(GreetingFor(3, 0.9).text, "Muchos trabajos?");
}

TEST(TimerCounters, TheDoseCountBlinksUntilStopped) {
    TimerCounters counters;
    // Six ticks blue on yellow, five white on red, and again.
    std::string looks;
    for (int tick = 0; tick < 22; ++tick)
        looks += DoseCountBlinkTick(counters) == CueLook::WhiteOnRed ? 'R' : 'y';
    EXPECT_EQ(looks, "yyyyyRRRRRyyyyyyRRRRRy");

    counters.blinkCounter = kBlinkStopped;
    for (int tick = 0; tick < 12; ++tick) EXPECT_EQ(DoseCountBlinkTick(counters), CueLook::BlueOnYellow);
    EXPECT_EQ(counters.blinkCounter, kBlinkStopped);
}

TEST(TimerCounters, TheGWarningBlinksOnlyWhileGIsAboveOneAndShown) {
    TimerCounters counters;
    // The warning is off at exactly 1, for a g that is not a number and for a g that is not shown.
    // Such a tick returns no look and leaves the counter at zero, so blinking later starts from
    // the beginning.
    EXPECT_FALSE(GWarningBlinkTick(counters, 1.0, true));
    EXPECT_FALSE(GWarningBlinkTick(counters, std::nan(""), true));
    EXPECT_FALSE(GWarningBlinkTick(counters, 2.5, false));
    EXPECT_EQ(counters.warnBlinkCounter, 0);
    std::string looks;
    for (int tick = 0; tick < 12; ++tick)
        looks += *GWarningBlinkTick(counters, 2.5, true) == CueLook::WhiteOnRed ? 'R' : 'y';
    EXPECT_EQ(looks, "yyyyyRRRRRyy");
}

TEST(Dedication, TheDrawPicksTheSaying) {
    const struct {
        double u;
        int number;
    } cases[] = {{0, 1},         {0.0999999, 1}, {0.1, 2},       {0.1999999, 2}, {0.2, 1},
                 {0.2999999, 1}, {0.3, 3},       {0.8999999, 3}, {0.9, 4},       {0.9999999, 4}};
    for (const auto& c : cases) EXPECT_EQ(DedicationQuotationNumber(c.u), c.number) << c.u;
    ASSERT_EQ(DedicationQuotations().size(), 4u);
    for (const std::string& saying : DedicationQuotations()) EXPECT_EQ(saying.back(), ')') << saying;
}
