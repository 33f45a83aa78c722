#include "input/data_file_reader.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "core/message_text.h"
#include "core/model_fit.h"
#include "input/quoted_fields.h"
#include "tests/test_support.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/" + name;
}

}  // namespace

TEST(DataFileReader, TheExampleFileGivesTheExampleResults) {
    const std::string path = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    DataFileRead read = ReadDataFile(path);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.RowsRead(), 6);
    EXPECT_EQ(read.warning, "");
    EXPECT_EQ(read.dataset.source, path);
    EXPECT_EQ(read.dataset.description,
              "Toxicity test of the built-in example: mortality of insects by dose");
    EXPECT_EQ(RowsOf(read.dataset), kExampleRows);
    EXPECT_EQ(read.dataset.treated[4].dose, 10.2);
    EXPECT_EQ(read.dataset.treated[4].deadCount, 44);

    const ModelFit fromFile = FitOrFail(RowsOf(read.dataset));
    const ModelFit typed = FitOrFail(kExampleRows);
    EXPECT_EQ(fromFile.InterceptA(), typed.InterceptA());
    EXPECT_EQ(LethalDoseTableRow(fromFile, 12).doseUpper, LethalDoseTableRow(typed, 12).doseUpper);
}

TEST(DataFileReader, LayoutVariantsReadTheSameRows) {
    // Head fields on one line, numbers as head fields, CR LF, blank lines,
    // blanks around fields and exponent form are all fine.
    for (const char* name : {"example-one-line-head.txt", "blank-lines-crlf.txt"}) {
        DataFileRead read = ReadDataFile(Fixture(name));
        ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
        EXPECT_EQ(read.RowsRead(), 6) << name;
        EXPECT_EQ(read.dataset.treated[0].dose, 2.6) << name;
        EXPECT_EQ(read.dataset.treated[4].dose, 10.2) << name;
        EXPECT_EQ(read.dataset.control.sampleSize, 49) << name;
    }
}

TEST(DataFileReader, CarriageReturnLineFeedOrBothEndALine) {
    // The example file with each kind of line end, also with a line end after
    // the last row or none.
    const std::string example = ReadWholeFile(std::string(PROBIT_EXAMPLES_DIR) + "/example.txt");
    std::vector<std::string> lines;
    std::istringstream in(example);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 9u);
    const struct {
        const char* end;
        const char* name;
    } forms[] = {{"\r", "CR"}, {"\n", "LF"}, {"\r\n", "CR LF"}};
    for (const auto& lineEnd : forms) {
        for (bool endAfterLastRow : {true, false}) {
            std::string text;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                text += lines[i];
                if (i + 1 < lines.size() || endAfterLastRow) text += lineEnd.end;
            }
            std::istringstream file(text);
            const DataFileParse parse = ParseDataFile(file, "example");
            const std::string form =
                std::string(lineEnd.name) + (endAfterLastRow ? "" : ", none after the last row");
            ASSERT_TRUE(parse.Ok()) << form << ": " << parse.error;
            ASSERT_EQ(parse.contents.rows.size(), 6u) << form;
            EXPECT_EQ(parse.contents.rows[5].dose, 10.2) << form;
            EXPECT_EQ(parse.contents.rows[5].deadCount, 44) << form;
            EXPECT_EQ(parse.contents.title,
                      "Toxicity test of the built-in example: mortality of insects by dose")
                << form;
        }
    }
    // Line numbers in messages count CR line ends too.
    std::istringstream bad("\"t\"\r\"a\"\r\"b\"\r0,49,0\r2.6,5x0,6\r");
    EXPECT_EQ(ParseDataFile(bad, "f").error, "Data file 'f', line 5: n '5x0' of row 1 is not a number.");
}

TEST(DataFileReader, TwentyOneRowsAtMost) {
    DataFileRead read = ReadDataFile(Fixture("rows-21.txt"));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.RowsRead(), 21);
    EXPECT_EQ(read.warning, "");

    read = ReadDataFile(Fixture("rows-22.txt"));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.RowsRead(), 21);
    EXPECT_EQ(read.dataset.treated.size(), 20u);
    EXPECT_EQ(read.warning, "Number of treatments must <=20. Row 22 of 22 was not read.");
    EXPECT_EQ(FitOrFail(RowsOf(read.dataset)).rows.size(), 20u);

    read = ReadDataFile(Fixture("rows-25.txt"));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.RowsRead(), 21);
    EXPECT_EQ(read.dataset.treated[19].dose, 86.7362);
    EXPECT_EQ(read.warning, "Number of treatments must <=20. Rows 22 to 25 of 25 were not read.");
}

TEST(DataFileReader, RowsPastTheTwentyFirstAreCountedNotRead) {
    // The unread rest is counted by its fields, three to a row, an incomplete
    // last row counted too; what it holds is not checked.
    std::string head = "\"t\",\"a\",\"b\"\n";
    for (int row = 0; row < 21; ++row) head += std::to_string(row) + ",40," + std::to_string(row) + "\n";
    const struct {
        const char* rest;
        const char* warning;
    } cases[] = {
        {"", ""},
        {"\n\n", ""},
        {"1,2,3\n", "Number of treatments must <=20. Row 22 of 22 was not read."},
        {"1,2,3,4,5,6\n7", "Number of treatments must <=20. Rows 22 to 24 of 24 were not read."},
        {"abc\n", "Number of treatments must <=20. Row 22 of 22 was not read."},
        {"\"open,quote,x,y\n1,2,3\n",
         "Number of treatments must <=20. Rows 22 to 24 of 24 were not read."},
    };
    for (const auto& c : cases) {
        std::istringstream in(head + c.rest);
        const DataFileParse parse = ParseDataFile(in, "f");
        ASSERT_TRUE(parse.Ok()) << c.rest << ": " << parse.error;
        EXPECT_EQ(parse.contents.rows.size(), 21u) << c.rest;
        EXPECT_EQ(parse.contents.truncated ? TooManyRowsWarning(parse.contents.rowsInFile) : "",
                  c.warning)
            << c.rest;
    }
}

TEST(DataFileReader, ALineOverTheBoundIsRefusedWithoutSplittingIt) {
    // A line of commas would otherwise become one field per comma; a bound on
    // the line keeps the memory small whatever the file holds.
    const std::string head = "\"t\",\"a\",\"b\"\n0,49,0\n";
    const std::string longest(kMaxLineLength, ',');
    const struct {
        std::string text;
        const char* error;  // after "Data file 'f'"
    } cases[] = {
        {head + std::string(kMaxLineLength + 1, ',') + "\n",
         ", line 3 is longer than 4096 characters; a line of a data file holds the description or a few "
         "fields."},
        {std::string(200000, ',') + "\n" + head,
         ", line 1 is longer than 4096 characters; a line of a data file holds the description or a few "
         "fields."},
        // Past the 21st row too, where the rest is only counted.
        {[] {
             std::string text = "\"t\",\"a\",\"b\"\n";
             for (int row = 0; row < 22; ++row) text += "1,40,1\n";
             return text + std::string(5000, 'x') + "\n";
         }(),
         ", line 24 is longer than 4096 characters; a line of a data file holds the description or a "
         "few fields."},
        // A line of exactly the bound is read as it is.
        {head + longest + "\n", ", line 3: the dose of row 1 is missing."},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(ParseDataFile(in, "f").error, std::string("Data file 'f'") + c.error) << c.text.size();
    }
}

TEST(DataFileReader, MessagesShowValuesEscapedAndShortened) {
    // An escape sequence must not reach the terminal of probit-batch, a NUL
    // must not cut the message short in a window, and a field of megabytes
    // must not be copied whole into it.
    const std::string head = "\"t\",\"a\",\"b\"\n0,49,0\n";
    const std::string longValue = "1" + std::string(99, 'x');
    const struct {
        std::string row;
        std::string error;  // after "Data file 'f', line 3: "
    } cases[] = {
        {"\x1b[2J\x1b[31m,50,6",
         "'\\x1b[2J\\x1b[31m' is not a number; after the head the file may hold only rows "
         "of dose, n and r."},
        {std::string("2.6,4\0\x30,6", 9), "n '4\\x000' of row 1 is not a number."},
        {"2.6,50,\"6\x7f\xc2\x9b\xff\"", "r '6\\x7f\\xc2\\x9b\\xff' of row 1 is not a number."},
        {"2.6,50,\"\xc3\xa9\"", "r '\xc3\xa9' of row 1 is not a number."},
        {"2.6," + longValue + ",6", "n '" + longValue.substr(0, 57) + "...' of row 1 is not a number."},
    };
    for (const auto& c : cases) {
        std::istringstream in(head + c.row + "\n");
        EXPECT_EQ(ParseDataFile(in, "f").error, "Data file 'f', line 3: " + c.error)
            << ShownValue(c.row);
    }
    // The file's own name is escaped too, but never shortened.
    std::istringstream empty("");
    const std::string name = "/data/" + std::string(70, 'n') + "\x1b.txt";
    EXPECT_EQ(ParseDataFile(empty, name).error,
              "Data file '/data/" + std::string(70, 'n') +
                  "\\x1b.txt' ends before the three head fields and one complete row (dose, n, r).");
}

TEST(DataFileReader, RefusesFaultyFilesAndGivesNoRows) {
    const struct {
        const char* file;
        const char* message;  // after "Data file '<path>'"
    } cases[] = {
        {"ends-in-head.txt", " ends before the three head fields and one complete row (dose, n, r)."},
        {"ends-before-row.txt", " ends before the three head fields and one complete row (dose, n, r)."},
        {"incomplete-row.txt",
         ", line 6: row 2 is incomplete; it ends after 2 of its 3 values (dose, n, r)."},
        {"non-numeric.txt", ", line 6: n '4x8' of row 2 is not a number."},
        {"decimal-comma.txt",
         ", line 5: dose '2,6' of row 1 is not a number; use a point as decimal separator."},
        {"out-of-range.txt",
         ", line 7: dose '1e400' of row 3 is out of range: too large or too close to 0 to compute "
         "with."},
        {"empty-field.txt", ", line 5: the n of row 1 is missing."},
        {"trailing-text.txt",
         ", line 8: 'end of data' is not a number; after the head the file may hold only rows of dose, "
         "n and r."},
        {"more-dead.txt", ", line 7, row 2: more dead (52) than tested (50)."},
        {"control-all-dead.txt",
         ", line 4, row 0 (control): every control insect is dead (49 of 49), so the control "
         "mortality of 1 leaves nothing to correct."},
        {"open-quote.txt", ", line 1: a quoted field has no closing double quote."},
    };
    for (const auto& c : cases) {
        const std::string path = Fixture(c.file);
        DataFileRead read = ReadDataFile(path);
        EXPECT_EQ(read.error, "Data file '" + path + "'" + c.message);
        EXPECT_EQ(read.dataset, Dataset{}) << c.file;
        EXPECT_EQ(read.RowsRead(), 0) << c.file;
    }

    DataFileRead missing = ReadDataFile(Fixture("no-such-file.txt"));
    EXPECT_EQ(missing.error, "Cannot open the data file '" + Fixture("no-such-file.txt") +
                                 "': No such file or directory.");
    EXPECT_EQ(missing.dataset, Dataset{});
}

TEST(DataFileReader, FileStemKeepsOutputsBesideTheDataFile) {
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/data/trial.txt", "/data/trial"},
        {"trial.txt", "trial"},
        {"/data/TEST1.TXT", "/data/TEST1"},
        {"assays/m1", "assays/m1"},
        {"assays/abcd", "assays/abcd"},
        {"assays/abcde", "assays/a"},
        {"/x.y/long-name", "/x.y/long-"},
        // Whole characters are counted and cut, not bytes.
        {"été", "été"},
        {"assays/étés", "assays/étés"},
        {"données", "don"},
        {"essai.été", "essai"},
        {"/d/\u65E5\u672C\u8A9E\u30C7\u30FC\u30BF", "/d/\u65E5\u672C"},
        {"\U0001F41Ctest", "\U0001F41C"},
        // Bytes that begin no UTF-8 character are cut one by one, as before.
        {"caf\xE9s", "c"},
        {"ab\xB5"
         "cd",
         "a"},
        {"trial\xC3", "tr"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileStemOf(c.path), c.stem) << c.path;
}
