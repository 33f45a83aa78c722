#include "teaching/student_data.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "input/quoted_fields.h"
#include "input/small_text_file.h"
#include "output/file_set_writer.h"
#include "output/line_builder.h"

namespace fs = std::filesystem;

namespace {

// The built-in example with the control's dead raised to 3, so that every
// student also meets a control mortality to correct for.
struct BaseRow {
    // Kept as text, so a dose is written to the file just as it stands in the table, with no
    // number formatting in between.
    const char* dose;
    int sampleSize;
    int deadCount;
};
// The offsets are at most 2, so dead never passes tested: the tightest row, 50 tested and 44 dead,
// becomes 50 and 46 at worst.
constexpr BaseRow kBaseRows[6] = {{"0", 49, 3},    {"2.6", 50, 6},  {"3.8", 48, 16},
                                  {"5.1", 46, 24}, {"7.7", 49, 42}, {"10.2", 50, 44}};

std::string LineName(int line) {
    return "Line " + std::to_string(line);
}

// "S01, Alpha" as the teacher typed it, for messages.
std::string StudentName(const RosterRecord& record) {
    return ShownValue(record.number) + ", " + ShownValue(record.name);
}

// The first notes by line, and how many more of `total` there are.
std::string Listed(std::vector<RosterNote> notes, std::size_t total) {
    std::stable_sort(notes.begin(), notes.end(),
                     [](const RosterNote& a, const RosterNote& b) { return a.line < b.line; });
    std::string text;
    for (std::size_t i = 0; i < notes.size() && i < kListedRosterLines; ++i)
        text += "\n" + notes[i].text;
    if (total > kListedRosterLines)
        text += "\n... and " + std::to_string(total - kListedRosterLines) + " more.";
    return text;
}

std::string Files(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " student data file" : " student data files");
}

StudentDataReport NothingWritten(const std::string& reason) {
    StudentDataReport report;
    report.title = "Student data files";
    report.message = reason + " No student data file was written.";
    return report;
}

}  // namespace

const std::vector<std::string>& SampleRosterLines() {
    static const std::vector<std::string> lines = {
        "2026100001,Amara",   "2026100002,Bjorn",   "2026100003,Chen",    "2026100004,Dalia",
        "2026100005,Emeka",   "2026100006,Fatima",  "2026100007,Giulia",  "2026100008,Hiroshi",
        "2026100009,Ines",    "2026100010,Jonas",   "2026100011,Kamala",  "2026100012,Luis",
        "2026100013,Mei",     "2026100014,Nikolai", "2026100015,Olga",    "2026100016,Priya",
        "2026100017,Quentin", "2026100018,Rosa",    "2026100019,Samir",   "2026100020,Tereza",
        "2026100021,Umar",    "2026100022,Vera",    "2026100023,Wanjiru", "2026100024,Yusuf",
    };
    return lines;
}

Roster ParseRoster(std::istream& in) {
    Roster roster;
    std::string line;
    std::vector<std::string> fields;
    int number = 1;
    const auto refuse = [&](const std::string& why) {
        if (roster.refused.size() < kListedRosterLines)
            roster.refused.push_back({number, LineName(number) + ": " + why});
        ++roster.refusedCount;
    };
    for (LineRead read;
         (read = ReadTextLine(in, line, number == 1, kMaxRosterLineLength)) != LineRead::End; ++number) {
        if (read == LineRead::TooLong) {
            refuse("longer than " + std::to_string(kMaxRosterLineLength) +
                   " characters; a record is a student number and a name.");
            continue;
        }
        const std::string problem = SplitQuotedFieldLine(line, fields);
        if (!problem.empty()) {
            refuse(problem);
            continue;
        }
        if (fields.empty()) continue;  // a blank line
        for (std::string& field : fields) field = TrimBlanks(field);
        while (fields.size() > 2 && fields.back().empty()) fields.pop_back();
        if (fields.size() == 1) {
            refuse(Quoted(fields[0]) +
                   " has no name; a record is a student number and a name separated by a "
                   "comma.");
        } else if (fields.size() > 2) {
            refuse(std::to_string(fields.size()) +
                   " fields; a record is a student number and a name (put a name that holds a "
                   "comma in double quotes).");
        } else if (fields[0].empty()) {
            refuse("the student number is empty.");
        } else if (fields[1].empty()) {
            refuse("the student name is empty.");
        } else if (roster.records.size() < static_cast<std::size_t>(kMaxRosterRecords)) {
            roster.records.push_back({fields[0], fields[1], number});
        } else {
            if (roster.recordsLeftOut == 0) roster.firstLeftOutLine = number;
            ++roster.recordsLeftOut;
        }
    }
    return roster;
}

int StudentOffset(double u) {
    return static_cast<int>(RoundHalfEven(2 * u));
}

std::string StudentDataFileText(const RosterRecord& record, const std::string& date,
                                RandomNumbers& random) {
    std::string text = QuotedField("Probit analysis") + "\r\n";
    text += QuotedField(record.number + "-" + record.name) + "\r\n";
    text += QuotedField(date) + "\r\n";
    for (const BaseRow& row : kBaseRows) {
        // Two statements fix the order of the draws; as operands of one expression they could be
        // evaluated in either order, and a seed would no longer replay the same file.
        const int sampleSize = row.sampleSize + StudentOffset(random.Next());
        const int deadCount = row.deadCount + StudentOffset(random.Next());
        text += std::string(row.dose) + "," + std::to_string(sampleSize) + "," +
                std::to_string(deadCount) + "\r\n";
    }
    return text;
}

std::string FileNamePart(std::string_view text) {
    static constexpr std::string_view kUnfit = "/\\<>:\"|?*";
    std::string part;
    for (const char c : text) {
        // Where char is signed, a byte of a UTF-8 letter such as 0xC3 is negative and would pass
        // for a control character; as unsigned it is kept.
        const auto byte = static_cast<unsigned char>(c);
        const bool unfit = byte < 0x20 || byte == 0x7F || kUnfit.find(c) != std::string_view::npos;
        part += unfit ? '_' : c;
    }
    // ".." names the folder above: every dot of a run of two or more goes.
    for (std::size_t i = 0; i < part.size();) {
        // Finds the end of a run of dots starting here: "a..b" becomes "a__b", "a.b" stays. With
        // no dot the run is empty, and the step below still moves on by one.
        std::size_t end = i;
        while (end < part.size() && part[end] == '.') ++end;
        if (end - i >= 2) std::fill(part.begin() + i, part.begin() + end, '_');
        i = end > i ? end : i + 1;
    }
    return part;
}

namespace {

// Gives each record of a roster the path of its data file beside the roster:
// the same student twice one file, two students whose names make the same
// file name files of their own, each noted in `remarks`.
class StudentFilePaths {
public:
    explicit StudentFilePaths(std::string stem) : stem_(std::move(stem)) {}

    std::string PathOf(const RosterRecord& record, std::vector<RosterNote>& remarks) {
        const auto same = pathOfStudent_.find({record.number, record.name});
        if (same != pathOfStudent_.end()) {
            const std::string& path = same->second;
            remarks.push_back({record.line, LineName(record.line) + " names the same student as line " +
                                                std::to_string(lineOfPath_[path]) + " (" +
                                                StudentName(record) +
                                                "): one file, with the data drawn for line " +
                                                std::to_string(record.line) + "."});
            return path;
        }
        const std::string base =
            stem_ + "-" + FileNamePart(record.number) + "-" + FileNamePart(record.name);
        std::string path = base + ".txt";
        for (int suffix = 2; lineOfPath_.count(path) != 0; ++suffix) {
            path = base + "-" + std::to_string(suffix) + ".txt";
        }
        if (path != base + ".txt") {
            const int other = lineOfPath_[base + ".txt"];
            remarks.push_back({record.line, LineName(record.line) + " (" + StudentName(record) +
                                                ") gives the same file name as line " +
                                                std::to_string(other) + "; its file is " +
                                                EscapedForMessage(fs::path(path).filename().string()) +
                                                "."});
        }
        pathOfStudent_[{record.number, record.name}] = path;
        lineOfPath_[path] = record.line;
        return path;
    }

private:
    std::string stem_;
    std::map<std::pair<std::string, std::string>, std::string> pathOfStudent_;
    std::map<std::string, int> lineOfPath_;  // each file name and the record it was given to
};

// The note on the records past the most a roster holds, which were left out.
RosterNote LeftOutNote(const Roster& roster) {
    const std::size_t over = roster.recordsLeftOut;
    return {roster.firstLeftOutLine,
            LineName(roster.firstLeftOutLine) + " and after: a roster holds at most " +
                std::to_string(kMaxRosterRecords) + " records; the " + std::to_string(over) +
                (over == 1 ? " record" : " records") + " from here on were left out."};
}

// What became of the records, for the closing message.
struct RosterOutcome {
    std::vector<RosterNote> skipped;  // records not written, and why
    std::size_t recordsNotWritten = 0;
    std::vector<RosterNote> remarks;  // records written with a remark
};

// The closing message's title and text: the files written and where, or
// that none was; the records not written, and the remarks.
void SayHowItWent(StudentDataReport& report, const std::string& rosterPath, const Roster& roster,
                  const RosterOutcome& outcome) {
    report.anyWritten = !report.writtenFiles.empty();
    if (report.anyWritten) {
        std::string folder = EscapedForMessage(fs::path(rosterPath).parent_path().string());
        if (folder.empty()) folder = ".";
        report.title = "Files are ready";
        report.message = "Files are ready! Congratulation!\n\n" + Files(report.writtenFiles.size()) +
                         (report.writtenFiles.size() == 1 ? " was" : " were") + " written in " + folder +
                         ".";
    } else {
        report.title = "Student data files";
        report.message = "No student data file was written.";
        if (roster.records.empty() && outcome.skipped.empty()) {
            report.message +=
                " The class roster '" + EscapedForMessage(rosterPath) + "' holds no records.";
        }
    }
    const std::vector<RosterNote>& skipped = outcome.skipped;
    if (!skipped.empty()) {
        const std::size_t total = skipped.size() - roster.refused.size() + roster.refusedCount;
        report.message += "\n\nNot written (" + std::to_string(outcome.recordsNotWritten) +
                          (outcome.recordsNotWritten == 1 ? " record):" : " records):") +
                          Listed(skipped, total);
    }
    if (!outcome.remarks.empty()) {
        report.message += "\n\nPlease note:" + Listed(outcome.remarks, outcome.remarks.size());
    }
}

}  // namespace

StudentDataReport CreateStudentDataFiles(const std::string& rosterPath, RandomNumbers& random,
                                         const std::string& date) {
    const std::string roster = "the class roster '" + EscapedForMessage(rosterPath) + "'";
    SmallFileRead file = ReadSmallTextFile(rosterPath);
    if (!file.Ok()) return NothingWritten("Cannot read " + roster + ": " + file.problem + ".");
    std::istringstream in(std::move(file.text));
    const Roster read = ParseRoster(in);

    RosterOutcome outcome;
    outcome.skipped = read.refused;
    outcome.recordsNotWritten = read.refusedCount;
    if (read.recordsLeftOut > 0) {
        outcome.skipped.push_back(LeftOutNote(read));
        outcome.recordsNotWritten += read.recordsLeftOut;
    }

    StudentFilePaths paths(FileStemOf(rosterPath));
    StudentDataReport report;
    for (const RosterRecord& record : read.records) {
        const std::string path = paths.PathOf(record, outcome.remarks);
        FileSetWriter writer(LinkRule::NeverFollow);
        writer.Add(path, StudentDataFileText(record, date, random));
        if (const std::string failure = writer.Commit(); !failure.empty()) {
            outcome.skipped.push_back(
                {record.line, LineName(record.line) + " (" + StudentName(record) + "): " + failure});
            ++outcome.recordsNotWritten;
            continue;
        }
        if (std::find(report.writtenFiles.begin(), report.writtenFiles.end(), path) ==
            report.writtenFiles.end()) {
            report.writtenFiles.push_back(path);
        }
    }
    SayHowItWent(report, rosterPath, read, outcome);
    return report;
}
