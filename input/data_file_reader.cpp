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

// The line number travels with the text, because the reader may be lines further on by the time a
// message has to name the field's place.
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
        // A loop, since a line that yields no fields must not pass for the end of the file. An
        // empty result means either the end or a failure, so callers look at error first.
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
        // Marks the current line's fields as used up, so that they cannot be counted or handed out
        // again.
        next_ = fields_.size();
        std::string line;
        std::vector<std::string> texts;
        while (true) {
            const LineRead read = ReadTextLine(in_, line, lineNumber_ == 0);
            if (read == LineRead::End) break;
            // Counted before the length check, so that the message names the overlong line itself
            // and not the one before it.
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

    // Called only when all fields have been handed out, so clearing them loses nothing. It returns
    // false both at the end of the file and on a failure; only the failure sets error.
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
    // The index of the next field to hand out. It never passes fields_.size(), which keeps the
    // subtraction in CountRemainingFields from wrapping round.
    std::size_t next_ = 0;
    // The number of the last line read, counted from 1; 0 means that nothing has been read yet.
    int lineNumber_ = 0;
};

const char* const kValueNames[3] = {"dose", "n", "r"};

// Why a field gives no number for value `v` (0 dose, 1 n, 2 r) of row `row`.
std::string NotANumberText(const StrictNumber& number, const Field& field, int v, int row) {
    std::string text = "line " + std::to_string(field.line) + ": ";
    const std::string ofRow = " of row " + std::to_string(row);
    if (number.problem == NumberProblem::Empty) {
        return text + "the " + kValueNames[v] + ofRow + " is missing.";
    }
    if (number.problem == NumberProblem::OutOfRange) {
        return text + kValueNames[v] + " " + Quoted(field.text) + ofRow + " " + kOutOfRangeWords;
    }
    if (number.problem == NumberProblem::DecimalComma) {
        // A quoted "1,6": the comma was meant as decimal separator.
        return text + kValueNames[v] + " " + Quoted(field.text) + ofRow +
               " is not a number; use a point as decimal separator.";
    }
    if (v == 0 && row > 0) {
        return text + Quoted(field.text) +
               " is not a number; after the head the file may hold only rows of dose, n and r.";
    }
    return text + kValueNames[v] + " " + Quoted(field.text) + ofRow + " is not a number.";
}

// The parse of a data file's text, one part after the other; each part gives
// why the file is refused, as the words that follow the file's name in the
// message, or nothing.
class DataFileParser {
public:
    explicit DataFileParser(std::istream& in) : reader_(in) {}

    // The three head fields, the first the description.
    std::optional<std::string> ReadHead() {
        for (int head = 0; head < 3; ++head) {
            std::string error;
            std::optional<Field> field = reader_.Next(error);
            if (!error.empty()) return AfterName(error);
            if (!field) return TooShort();
            if (head == 0) contents_.title = field->text;
        }
        return std::nullopt;
    }

    // The rows, up to kMaxFileRows; the rest of the file only counted.
    std::optional<std::string> ReadRows() {
        while (true) {
            if (static_cast<int>(contents_.rows.size()) == kMaxFileRows) return CountTheRest();
            std::string error;
            std::optional<Field> first = reader_.Next(error);
            if (!error.empty()) return AfterName(error);
            if (!first) break;
            if (std::optional<std::string> problem = ReadRow(*first)) return problem;
        }
        if (contents_.rows.empty()) return TooShort();
        return std::nullopt;
    }

    // The rows as a dataset: the first faulty row named by its line.
    std::optional<std::string> CheckRows() const {
        const auto problem = ValidateDataset(DatasetOfRows(contents_.rows));
        if (!problem) return std::nullopt;
        std::string rowText = DatasetProblemText(*problem);
        rowText[0] = 'r';  // "row 3: ..." after the line
        return AfterName("line " + std::to_string(rowLines_[problem->row]) + ", " + rowText);
    }

    DataFileContents& Contents() { return contents_; }

private:
    // A problem found on a line: ", line 5: ...".
    static std::string AfterName(const std::string& problem) { return ", " + problem; }
    static std::string TooShort() {
        return " ends before the three head fields and one complete row (dose, n, r).";
    }

    // One row of dose, n and r, beginning with the field `first`.
    std::optional<std::string> ReadRow(const Field& first) {
        const int row = static_cast<int>(contents_.rows.size());
        double values[3] = {0, 0, 0};
        std::optional<Field> field = first;
        for (int v = 0; v < 3; ++v) {
            if (v > 0) {
                std::string error;
                field = reader_.Next(error);
                if (!error.empty()) return AfterName(error);
            }
            if (!field) {
                if (row == 0) return TooShort();
                return AfterName("line " + std::to_string(first.line) + ": row " + std::to_string(row) +
                                 " is incomplete; it ends after " + std::to_string(v) +
                                 " of its 3 values (dose, n, r).");
            }
            const StrictNumber number = ParseStrictNumber(field->text);
            if (!number.value) return AfterName(NotANumberText(number, *field, v, row));
            values[v] = *number.value;
        }
        contents_.rows.push_back({values[0], values[1], values[2]});
        rowLines_.push_back(first.line);
        return std::nullopt;
    }

    // The rest of the file is not read as rows, only counted for the message.
    std::optional<std::string> CountTheRest() {
        std::string error;
        const std::size_t rest = reader_.CountRemainingFields(error);
        if (!error.empty()) return AfterName(error);
        contents_.truncated = rest > 0;
        contents_.rowsInFile = kMaxFileRows + static_cast<int>((rest + 2) / 3);
        return std::nullopt;
    }

    FieldReader reader_;
    DataFileContents contents_;
    std::vector<int> rowLines_;  // the line each row begins on
};

}  // namespace

DataFileParse ParseDataFile(std::istream& in, const std::string& fileName) {
    DataFileParser parser(in);
    std::optional<std::string> problem = parser.ReadHead();
    if (!problem) problem = parser.ReadRows();
    if (!problem) problem = parser.CheckRows();
    DataFileParse parse;
    if (!problem) {
        parse.contents = std::move(parser.Contents());
        return parse;
    }
    parse.error = "Data file '" + EscapedForMessage(fileName) + "'" + *problem;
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
    // A sequence cut off by the end of the text counts as single bytes. This check must come
    // before the loop, which would otherwise index past the end.
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        // Bytes after the lead must have the form 10xxxxxx. Thus C3 A9 is one character of 2
        // bytes, while E9 followed by a point counts as one byte. The result is at least 1, so a
        // caller stepping by it always moves on.
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace

// One row over the bound needs the singular wording; with more, the range starts at the first row
// left out.
std::string TooManyRowsWarning(int rowsInFile) {
    const std::string total = " of " + std::to_string(rowsInFile);
    const std::string unread = rowsInFile == kMaxFileRows + 1
                                   ? "Row " + std::to_string(rowsInFile) + total + " was not read."
                                   : "Rows " + std::to_string(kMaxFileRows + 1) + " to " +
                                         std::to_string(rowsInFile) + total + " were not read.";
    return std::string(kTooManyTreatmentsMessage) + " " + unread;
}

// Drops the last four characters of the name, whatever they are, and keeps the folder:
// "data/trial.txt" gives "data/trial". A name of four characters or fewer, such as ".txt", stays
// whole. Counting characters and not bytes keeps the cut from splitting a UTF-8 sequence.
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

DataFileRead ReadDataFile(const std::string& path) {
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
    if (parse.contents.truncated) read.warning = TooManyRowsWarning(parse.contents.rowsInFile);
    read.dataset = DatasetOfRows(parse.contents.rows, std::move(parse.contents.title), path);
    return read;
}
