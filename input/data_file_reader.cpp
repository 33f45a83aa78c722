#include "input/data_file_reader.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "core/message_text.h"
#include "core/number_text.h"
#include "input/problem_text.h"
#include "input/quoted_fields.h"
#include "input/small_text_file.h"

namespace {

struct Field {
    std::string text;
    int line = 0;
};

// Hands out the file's fields one at a time, reading lines only as needed.
class FieldReader {
public:
    explicit FieldReader(std::istream& in) : in_(in) {}

    // The next field, or nothing at the end of the file; `error` is set for a
    // line that cannot be split into fields.
    std::optional<Field> Next(std::string& error) {
        while (next_ >= fields_.size()) {
            if (!ReadLine(error)) return std::nullopt;
        }
        return fields_[next_++];
    }

    // How many fields the rest of the file holds, those of the current line
    // not handed out yet included. Rows left unread are only counted, so a
    // line that cannot be split counts a field for each comma and one more;
    // only a line over the length bound sets `error`.
    std::size_t CountRemainingFields(std::string& error) {
        std::size_t count = fields_.size() - next_;
        next_ = fields_.size();
        std::string line;
        std::vector<std::string> texts;
        while (true) {
            const LineRead read = ReadTextLine(in_, line, lineNumber_ == 0);
            if (read == LineRead::End) break;
            ++lineNumber_;
            if (read == LineRead::TooLong) {
                error = TooLongText();
                break;
            }
            if (SplitQuotedFieldLine(line, texts).empty()) {
                count += texts.size();
            } else {
                count += static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
            }
        }
        return count;
    }

private:
    std::string TooLongText() const {
        return "line " + std::to_string(lineNumber_) + " is longer than " +
               std::to_string(kMaxLineLength) +
               " characters; a line of a data file holds the description or a few fields.";
    }

    bool ReadLine(std::string& error) {
        std::string line;
        const LineRead read = ReadTextLine(in_, line, lineNumber_ == 0);
        if (read == LineRead::End) return false;
        ++lineNumber_;
        if (read == LineRead::TooLong) {
            error = TooLongText();
            return false;
        }
        fields_.clear();
        next_ = 0;
        std::vector<std::string> texts;
        const std::string problem = SplitQuotedFieldLine(line, texts);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber_) + ": " + problem;
            return false;
        }
        for (std::string& text : texts) fields_.push_back({std::move(text), lineNumber_});
        return true;
    }

    std::istream& in_;
    std::vector<Field> fields_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
};

const char* const kValueNames[3] = {"dose", "n", "r"};

}  // namespace

DataFileParse ParseDataFile(std::istream& in, const std::string& fileName) {
    DataFileParse parse;
    const std::string where = "Data file '" + EscapedForMessage(fileName) + "'";
    FieldReader reader(in);
    std::string error;
    auto fail = [&](const std::string& text) {
        parse.error = where + ", " + text;
        parse.contents = {};
        return parse;
    };
    auto tooShort = [&]() {
        parse.error = where +
                      " ends before the three head fields and one complete row "
                      "(dose, n, r).";
        parse.contents = {};
        return parse;
    };

    for (int head = 0; head < 3; ++head) {
        std::optional<Field> field = reader.Next(error);
        if (!error.empty()) return fail(error);
        if (!field) return tooShort();
        if (head == 0) parse.contents.title = field->text;
    }

    std::vector<int> rowLines;
    while (true) {
        if (static_cast<int>(parse.contents.rows.size()) == kMaxFileRows) {
            // The rest of the file is not read as rows, only counted for the message.
            const std::size_t rest = reader.CountRemainingFields(error);
            if (!error.empty()) return fail(error);
            parse.contents.truncated = rest > 0;
            parse.contents.rowsInFile = kMaxFileRows + static_cast<int>((rest + 2) / 3);
            break;
        }
        std::optional<Field> first = reader.Next(error);
        if (!error.empty()) return fail(error);
        if (!first) break;
        const int row = static_cast<int>(parse.contents.rows.size());
        double values[3] = {0, 0, 0};
        std::optional<Field> field = first;
        for (int v = 0; v < 3; ++v) {
            if (v > 0) {
                field = reader.Next(error);
                if (!error.empty()) return fail(error);
            }
            if (!field) {
                if (row == 0) return tooShort();
                return fail("line " + std::to_string(first->line) + ": row " + std::to_string(row) +
                            " is incomplete; it ends after " + std::to_string(v) +
                            " of its 3 values (dose, n, r).");
            }
            const StrictNumber number = ParseStrictNumber(field->text);
            if (!number.value) {
                std::string text = "line " + std::to_string(field->line) + ": ";
                if (number.problem == NumberProblem::Empty) {
                    text += std::string("the ") + kValueNames[v] + " of row " + std::to_string(row) +
                            " is missing.";
                } else if (number.problem == NumberProblem::OutOfRange) {
                    text += std::string(kValueNames[v]) + " " + Quoted(field->text) + " of row " +
                            std::to_string(row) + " " + kOutOfRangeWords;
                } else if (number.problem == NumberProblem::DecimalComma) {
                    // A quoted "1,6": the comma was meant as decimal separator.
                    text += std::string(kValueNames[v]) + " " + Quoted(field->text) + " of row " +
                            std::to_string(row) + " is not a number; use a point as decimal separator.";
                } else if (v == 0 && row > 0) {
                    text += Quoted(field->text) + " is not a number; after the head the file " +
                            "may hold only rows of dose, n and r.";
                } else {
                    text += std::string(kValueNames[v]) + " " + Quoted(field->text) + " of row " +
                            std::to_string(row) + " is not a number.";
                }
                return fail(text);
            }
            values[v] = *number.value;
        }
        parse.contents.rows.push_back({values[0], values[1], values[2]});
        rowLines.push_back(first->line);
    }
    if (parse.contents.rows.empty()) return tooShort();

    if (auto problem = ValidateDataset(DatasetOfRows(parse.contents.rows))) {
        std::string rowText = DatasetProblemText(*problem);
        rowText[0] = 'r';  // "row 3: ..." after the line
        return fail("line " + std::to_string(rowLines[problem->row]) + ", " + rowText);
    }
    return parse;
}

namespace {

// The bytes of the character that begins at text[i]: a whole UTF-8 sequence
// of 2 to 4 bytes is one character; any other byte is one character of its
// own, so a name in a one-byte encoding is counted byte by byte.
std::size_t CharacterLength(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace

std::string TooManyRowsWarning(int rowsInFile) {
    const std::string total = " of " + std::to_string(rowsInFile);
    const std::string unread = rowsInFile == kMaxFileRows + 1
                                   ? "Row " + std::to_string(rowsInFile) + total + " was not read."
                                   : "Rows " + std::to_string(kMaxFileRows + 1) + " to " +
                                         std::to_string(rowsInFile) + total + " were not read.";
    return std::string(kTooManyTreatmentsMessage) + " " + unread;
}

std::string FileStemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::vector<std::size_t> characterStarts;
    for (std::size_t i = nameStart; i < path.size(); i += CharacterLength(path, i)) {
        characterStarts.push_back(i);
    }
    if (characterStarts.size() > 4) return path.substr(0, characterStarts[characterStarts.size() - 4]);
    return path;
}

DataFileRead ReadDataFile(AnalysisState& state, const std::string& path) {
    DataFileRead read;
    SmallFileRead file = ReadSmallTextFile(path);
    if (!file.Ok()) {
        read.error = std::string(file.openFailed ? "Cannot open" : "Cannot read") + " the data file '" +
                     EscapedForMessage(path) + "': " + file.problem + ".";
        return read;
    }
    std::istringstream in(std::move(file.text));
    DataFileParse parse = ParseDataFile(in, path);
    if (!parse.Ok()) {
        read.error = parse.error;
        return read;
    }

    const std::vector<DoseRow>& rows = parse.contents.rows;
    read.rowsRead = static_cast<int>(rows.size());
    if (parse.contents.truncated) read.warning = TooManyRowsWarning(parse.contents.rowsInFile);
    state.fileRows = rows;
    state.doseCount = read.rowsRead;
    state.dataTitle = parse.contents.title;
    state.dataFilePath = path;
    state.fileStem = FileStemOf(path);
    state.dataFromFile = true;
    return read;
}
