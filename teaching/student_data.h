#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "teaching/random_numbers.h"

// Practice data for a class: from a roster of students, one data file per
// student holding the built-in example with n and r of every row raised by a
// small random amount, so that each student analyses slightly different data.

// A roster holds at most this many records; later ones are left out (and the
// teacher is told which).
inline constexpr int kMaxRosterRecords = 99;

// Sample lines of a roster, shown beside the generator's button.
const std::vector<std::string>& SampleRosterLines();

// One record of a class roster: the student number and the name.
struct RosterRecord {
    std::string number;
    std::string name;
    int line = 0;  // line of the roster file, from 1
};

// A line of the roster, or of the closing message about it.
struct RosterNote {
    int line = 0;
    std::string text;  // begins with "Line N"
};

// The longest line of a roster, in bytes without its end: a student number
// and a name need far fewer, and a student's data file, which holds both on
// one line, then stays well within the bound of a data file's line.
inline constexpr std::size_t kMaxRosterLineLength = 1024;

// A roster's lines that are not usable records are listed in the closing
// message up to this many; the others are only counted.
inline constexpr std::size_t kListedRosterLines = 15;

struct Roster {
    std::vector<RosterRecord> records;  // the first kMaxRosterRecords usable records
    // A note for each of the first kListedRosterLines lines that are not a
    // usable record, and how many such lines there are in all.
    std::vector<RosterNote> refused;
    std::size_t refusedCount = 0;
    // Usable records after the first kMaxRosterRecords, left out, and the line
    // of the first of them.
    std::size_t recordsLeftOut = 0;
    int firstLeftOutLine = 0;
};

// Reads the records of a roster: one a line, the student number and the name
// separated by a comma, either of them possibly in double quotes. Blank lines
// are passed over, and so are empty fields after the name ("S01,Alpha,", as
// spreadsheet programs write a row with empty cells after it). A line of more
// than kMaxRosterLineLength bytes is refused.
Roster ParseRoster(std::istream& in);

// The random offset k added to n and r: 2u rounded to the nearest whole
// number, halves to even, for u uniform in [0, 1): 0 for u up to 0.25, 1
// below 0.75, else 2, so 0, 1 and 2 come about 1:2:1.
int StudentOffset(double u);

// The nine lines of a student's data file, in the data-file format: the title
// "Probit analysis", the student's number and name, the date, then the six
// rows of the example with n and r each raised by its own offset (n drawn
// first on every row).
std::string StudentDataFileText(const RosterRecord& record, const std::string& date,
                                RandomNumbers& random);

// A student number or name as part of a file name: path separators, "..",
// control characters and characters that file names cannot hold on common
// systems become "_", so the file stays in the roster's folder.
std::string FileNamePart(std::string_view text);

struct StudentDataReport {
    bool anyWritten = false;
    std::vector<std::string> writtenFiles;  // each file once, in roster order
    std::string title;                      // of the closing message
    std::string message;                    // says what was written and what was left out
};

// Writes one data file per record of the roster beside it: the roster's path
// without its extension, "-", the student number, "-", the name and ".txt".
// Each file is made new under a temporary name and renamed into place, so a
// teacher can make the files again in the same folder and an older file is
// replaced whole; a symbolic link at a file's name is never followed (nor
// replaced): that record is left out. A record that cannot be used or written
// is left out and named in the message, the others are still written. The
// roster must be a regular file of a few megabytes at most
// (ReadSmallTextFile).
// `random` is used as it is (the caller seeds it); `date` is today's date in
// the system's short form.
StudentDataReport CreateStudentDataFiles(const std::string& rosterPath, RandomNumbers& random,
                                         const std::string& date);
