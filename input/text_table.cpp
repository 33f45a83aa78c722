#include "input/text_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/message_text.h"

namespace {

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at `at` (overlong forms,
// surrogates and code points past U+10FFFF are not valid), or 0.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
        return 0;
    }
    return length;
}

bool ValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// The Windows code page 1252 at 0x80 to 0x9F: the euro sign, quotes, dashes
// and a few letters, as spreadsheets saving "Latin-1" write them; the five
// bytes it leaves undefined stay the control codes Latin-1 gives them.
constexpr std::array<std::uint16_t, 32> kWindowsHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string FromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kWindowsHighControls[byte - 0x80] : byte);
    }
    return out;
}

// UTF-16 from `from` on, without its mark; a problem when a surrogate is unpaired.
std::string FromUtf16(std::string_view bytes, std::size_t from, bool bigEndian, std::string& problem) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t at = from;
    for (; at + 1 < bytes.size(); at += 2) {
        std::uint32_t code = unit(at);
        if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
                AppendUtf8(out, code);
                continue;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
            problem = "is not UTF-16 text: an unpaired surrogate at byte " + std::to_string(at + 1);
            return {};
        }
        AppendUtf8(out, code);
    }
    if (at < bytes.size()) {
        problem = "is not UTF-16 text: it ends in the middle of a character";
        return {};
    }
    return out;
}

// UTF-16 without a mark: text of Latin letters has a zero byte in nearly every
// other place, which no other text has.
std::optional<bool> UnmarkedUtf16(std::string_view bytes) {
    const std::size_t look = std::min<std::size_t>(bytes.size() & ~std::size_t{1}, 512);
    if (look < 4) return std::nullopt;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < look; i += 2) {
        if (bytes[i] == '\0') ++evenZeros;
        if (bytes[i + 1] == '\0') ++oddZeros;
    }
    const std::size_t units = look / 2;
    if (oddZeros * 10 >= units * 7 && evenZeros * 10 < units) return false;  // little-endian
    if (evenZeros * 10 >= units * 7 && oddZeros * 10 < units) return true;
    return std::nullopt;
}

// The fields of one record and whether each was quoted.
struct Field {
    std::string text;
    bool quoted = false;
};

class RecordReader {
public:
    RecordReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    // Reads the next record into `fields`; false at the end of the text.
    // `problem` names what is wrong, with the record's row.
    bool Next(std::vector<Field>& fields, std::string& problem) {
        fields.clear();
        if (at_ >= text_.size()) return false;
        ++row_;
        const int startRow = row_;
        recordRow_ = startRow;
        Field field;
        bool inQuotes = false;
        bool afterQuote = false;
        for (;;) {
            if (at_ >= text_.size()) {
                if (inQuotes) {
                    problem = "row " + std::to_string(startRow) +
                              ": a double quote opens a field that no double quote closes";
                    return true;
                }
                fields.push_back(std::move(field));
                return true;
            }
            const char c = text_[at_++];
            if (inQuotes) {
                if (c == '"') {
                    if (at_ < text_.size() && text_[at_] == '"') {
                        field.text += '"';
                        ++at_;
                    } else {
                        inQuotes = false;
                        afterQuote = true;
                    }
                } else {
                    if (c == '\n' || (c == '\r' && !(at_ < text_.size() && text_[at_] == '\n'))) ++row_;
                    field.text += c;
                }
                continue;
            }
            if (c == delimiter_) {
                fields.push_back(std::move(field));
                field = Field();
                afterQuote = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
                fields.push_back(std::move(field));
                return true;
            }
            if (afterQuote) {
                if (c == ' ' || c == '\t') continue;
                problem = "row " + std::to_string(startRow) +
                          ": a field goes on after its closing double quote";
                return true;
            }
            if (c == '"' && std::all_of(field.text.begin(), field.text.end(),
                                        [](char b) { return b == ' ' || b == '\t'; })) {
                field.text.clear();
                field.quoted = true;
                inQuotes = true;
                continue;
            }
            field.text += c;
        }
    }

    // The row the last record began on: line ends inside a quoted field are
    // part of its cell, as a spreadsheet shows them.
    int RecordRow() const { return recordRow_; }

private:
    std::string_view text_;
    char delimiter_;
    std::size_t at_ = 0;
    int row_ = 0;
    int recordRow_ = 0;
};

bool Blank(const std::vector<Field>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const Field& field) {
        return !field.quoted && std::all_of(field.text.begin(), field.text.end(),
                                            [](char c) { return c == ' ' || c == '\t'; });
    });
}

// The separator the file uses: of tab, semicolon, comma and vertical bar, the
// one that splits the most of its first records into the same number of
// fields, two or more; on a tie the one that gives more fields, then the first
// of that order (a semicolon before the comma, which may be a decimal comma).
char DetectDelimiter(std::string_view text) {
    constexpr char kCandidates[] = {'\t', ';', ',', '|'};
    char best = 0;
    int bestAgreeing = 0;
    std::size_t bestFields = 0;
    for (const char candidate : kCandidates) {
        RecordReader reader(text, candidate);
        std::vector<Field> fields;
        std::string problem;
        std::map<std::size_t, int> counts;
        for (int records = 0; records < 200 && reader.Next(fields, problem) && problem.empty();) {
            if (Blank(fields)) continue;
            ++counts[fields.size()];
            ++records;
        }
        for (const auto& [size, agreeing] : counts) {
            if (size < 2) continue;
            if (agreeing > bestAgreeing || (agreeing == bestAgreeing && size > bestFields)) {
                best = candidate;
                bestAgreeing = agreeing;
                bestFields = size;
            }
        }
    }
    return best;
}

}  // namespace

const char* TextEncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithMark:
        return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16 (little-endian)";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16 (big-endian)";
    case TextEncoding::Latin1:
        return "Latin-1";
    }
    return "UTF-8";
}

DecodedText DecodeTableText(std::string_view bytes) {
    DecodedText decoded;
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF")) {
        decoded.encoding = TextEncoding::Utf8WithMark;
        bytes.remove_prefix(3);
    } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        const bool big = bytes[0] == '\xFE';
        decoded.encoding = big ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
        decoded.text = FromUtf16(bytes, 2, big, decoded.problem);
    } else if (const std::optional<bool> big = UnmarkedUtf16(bytes)) {
        decoded.encoding = *big ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
        decoded.text = FromUtf16(bytes, 0, *big, decoded.problem);
    }
    const bool utf16 = decoded.encoding == TextEncoding::Utf16LittleEndian ||
                       decoded.encoding == TextEncoding::Utf16BigEndian;
    if (!utf16) {
        if (ValidUtf8(bytes)) {
            decoded.text = std::string(bytes);
        } else {
            decoded.encoding = TextEncoding::Latin1;
            decoded.text = FromLatin1(bytes);
        }
    }
    if (decoded.problem.empty()) {
        const std::size_t nul = decoded.text.find('\0');
        if (nul != std::string::npos) {
            decoded.problem = "is not a text table: it holds a NUL byte";
            decoded.text.clear();
        }
    }
    return decoded;
}

TextTableRead ParseTextTable(std::string_view bytes, const std::string& fileName, char delimiter) {
    TextTableRead read;
    read.grid.file = fileName;
    const std::string where = "Table " + Quoted(fileName, kWholeText);
    DecodedText decoded = DecodeTableText(bytes);
    read.encoding = decoded.encoding;
    if (!decoded.problem.empty()) {
        read.error = where + " " + decoded.problem + ".";
        return read;
    }
    if (delimiter == 0) delimiter = DetectDelimiter(decoded.text);
    if (delimiter == 0) {
        // A double quote left open makes every line one field.
        RecordReader reader(decoded.text, ',');
        std::vector<Field> fields;
        std::string problem;
        while (reader.Next(fields, problem) && problem.empty()) {
        }
        if (!problem.empty()) {
            read.error = where + ", " + problem + ".";
            return read;
        }
        read.error = where +
                     " holds no columns: no line is split into fields by commas, semicolons, tabs or "
                     "vertical bars.";
        return read;
    }
    read.delimiter = delimiter;
    read.grid.delimiter = delimiter;
    RecordReader reader(decoded.text, delimiter);
    std::vector<Field> fields;
    std::string problem;
    constexpr int kMostRows = kMostTableRows + kMostHeadRows;
    while (reader.Next(fields, problem)) {
        if (!problem.empty()) {
            read.error = where + ", " + problem + ".";
            read.grid.rows.clear();
            return read;
        }
        if (Blank(fields)) continue;
        if (static_cast<int>(read.grid.rows.size()) >= kMostRows) {
            read.error = where + " holds more than " + std::to_string(kMostRows) +
                         " rows; a table holds at most " + std::to_string(kMostTableRows) +
                         " rows of data below its header.";
            read.grid.rows.clear();
            return read;
        }
        if (static_cast<int>(fields.size()) > kMostTableColumns) {
            read.error = where + ", row " + std::to_string(reader.RecordRow()) + " has " +
                         std::to_string(fields.size()) + " fields; a table has at most " +
                         std::to_string(kMostTableColumns) + " columns.";
            read.grid.rows.clear();
            return read;
        }
        GridRow row;
        row.row = reader.RecordRow();
        row.cells.resize(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].text.empty() && !fields[i].quoted) continue;
            row.cells[i].kind = fields[i].text.empty() ? CellKind::Empty : CellKind::Text;
            row.cells[i].text = std::move(fields[i].text);
        }
        while (!row.cells.empty() && row.cells.back().kind == CellKind::Empty) row.cells.pop_back();
        if (!row.cells.empty()) read.grid.rows.push_back(std::move(row));
    }
    return read;
}
