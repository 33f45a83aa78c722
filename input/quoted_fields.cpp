#include "input/quoted_fields.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

LineRead ReadTextLine(std::istream& in, std::string& line, bool firstLine, std::size_t maxLength) {
    // Straight from the stream's buffer: a file of a few megabytes of short
    // lines is read character by character.
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
        in.setstate(std::ios::eofbit);
        return LineRead::End;
    }
    bool tooLong = false;
    for (; !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
        if (c == '\n') break;
        if (c == '\r') {
            // Peeks before consuming: taking the LF together with its CR keeps one CR LF from
            // counting as two lines.
            if (Traits::eq_int_type(buffer->sgetc(), '\n')) buffer->sbumpc();
            break;
        }
        if (line.size() < maxLength) {
            line += Traits::to_char_type(c);
        } else {
            tooLong = true;
        }
    }
    // A last line without a line end sets eofbit yet is returned as a line, so the result, not the
    // stream state, tells whether there is text to use.
    if (Traits::eq_int_type(c, Traits::eof())) in.setstate(std::ios::eofbit);
    if (firstLine && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

std::string TrimBlanks(const std::string& text) {
    return Trimmed(text, 0, text.size());
}

std::string SplitQuotedFieldLine(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    if (std::all_of(line.begin(), line.end(), IsBlank)) return {};
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        std::string text;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) return "a quoted field has no closing double quote.";
            text = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            while (pos < line.size() && IsBlank(line[pos])) ++pos;
            if (pos < line.size() && line[pos] != ',') return "unexpected text after a quoted field.";
        } else {
            const std::size_t comma = std::min(line.find(',', pos), line.size());
            text = Trimmed(line, pos, comma);
            pos = comma;
        }
        fields.push_back(text);
        if (pos >= line.size()) break;
        ++pos;  // the comma; a comma at the end of a line leaves an empty field
    }
    return {};
}
