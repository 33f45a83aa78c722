#include "output/line_builder.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace {

// Longest printed number: sign, plain number text, blank.
constexpr std::size_t kPrintedNumberMaxLength = kPlainNumberMaxLength + 2;

std::size_t WritePrintedNumber(double value, char* out) {
    if (!std::isfinite(value)) {
        out[0] = ' ';
        const std::size_t length = WritePlainNumber(value, out + 1);
        out[length + 1] = ' ';
        return length + 2;
    }
    char plain[kPlainNumberMaxLength];
    const std::size_t length = WritePlainNumber(std::fabs(value), plain);
    // No "0" before the point.
    const std::size_t skip = length > 1 && plain[0] == '0' && plain[1] == '.' ? 1 : 0;
    out[0] = value < 0 ? '-' : ' ';
    char* end = std::copy(plain + skip, plain + length, out + 1);
    *end++ = ' ';
    return static_cast<std::size_t>(end - out);
}

}  // namespace

std::string PrintedNumber(double value) {
    char buffer[kPrintedNumberMaxLength];
    return std::string(buffer, WritePrintedNumber(value, buffer));
}

std::string PlainDecimalText(double value) {
    std::string text = PlainNumberText(value);
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return text;

    // Spell the exponent form out: mantissa digits moved by the exponent.
    const bool negative = text[0] == '-';
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string plain;
    if (exponent >= 0) {
        // Exponent form starts at 1E+15, beyond the 15 significant digits, so
        // the digits only need zeros after them.
        plain = digits;
        plain.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        plain = "0.";
        plain.append(static_cast<std::size_t>(-exponent - 1), '0');
        plain += digits;
    }
    return (negative ? "-" : "") + plain;
}

std::string SingleLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return line;
}

std::string QuotedField(std::string_view text) {
    std::string field = SingleLine(text);
    for (char& c : field) {
        if (c == '"') c = '\'';
    }
    return "\"" + field + "\"";
}

LineBuilder& LineBuilder::Number(double value) {
    char buffer[kPrintedNumberMaxLength];
    return Text(std::string_view(buffer, WritePrintedNumber(value, buffer)));
}

LineBuilder& LineBuilder::Stop(int column) {
    const std::size_t target = static_cast<std::size_t>(column - 1);  // characters before it
    if (lineLength_ > target) EndLine();
    if (lineLength_ < target) Text(std::string(target - lineLength_, ' '));
    return *this;
}

LineBuilder& LineBuilder::EndLine() {
    contents_ += "\r\n";
    lineLength_ = 0;
    return *this;
}

LineBuilder& LineBuilder::Line(std::string_view text) { return Text(text).EndLine(); }
