#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "input/data_file_reader.h"
#include "teaching/random_numbers.h"
#include "teaching/student_data.h"

namespace {

// A cleaned name part, which stands between "-" and "-" or ".txt" in the
// student's file name, may not lead out of the roster's folder or hold a
// character that a file name cannot. A single dot is harmless there.
bool SafeFileNamePart(const std::string& part) {
    if (part.find("..") != std::string::npos) return false;
    for (unsigned char c : part) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

}  // namespace

// Any bytes as a class roster: at most 99 records are kept and the notes on
// refused lines are short and free of control characters; every record it
// yields gives file names that stay in the roster's folder and a student data file that the data-file
// reader reads back as the six rows of the example, titled "Probit analysis".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const Roster roster = ParseRoster(in);
    if (roster.records.size() > static_cast<std::size_t>(kMaxRosterRecords) ||
        roster.refused.size() > kListedRosterLines || roster.refused.size() > roster.refusedCount)
        std::abort();
    // A refused line is described with its values escaped and cut short.
    for (const RosterNote& note : roster.refused) {
        if (note.text.size() > 700) std::abort();
        for (const unsigned char c : note.text) {
            if (c < 0x20 || c == 0x7F) std::abort();
        }
    }
    RandomNumbers random(1);
    for (const RosterRecord& record : roster.records) {
        if (!SafeFileNamePart(FileNamePart(record.number)) ||
            !SafeFileNamePart(FileNamePart(record.name)))
            std::abort();
        std::istringstream file(StudentDataFileText(record, "16.12.2026", random));
        const DataFileParse parse = ParseDataFile(file, "student.txt");
        if (!parse.Ok() || parse.contents.rows.size() != 6 || parse.contents.title != "Probit analysis")
            std::abort();
    }
    return 0;
}
