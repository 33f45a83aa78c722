#include "input/quoted_fields.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool ReadTextLine(std::istream& in, std::string& line, bool firstLine) {
    line.clear();
    std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof()) return false;
    for (; c != std::istream::traits_type::eof(); c = in.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        line += static_cast<char>(c);
    }
    if (firstLine && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    return true;
}

std::string TrimBlanks(const std::string& text) { return Trimmed(text, 0, text.size()); }

std::string SplitQuotedFieldLine(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    if (TrimBlanks(line).empty()) return {};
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
            if (pos < line.size() && line[pos] != ',')
                return "unexpected text after a quoted field.";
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
