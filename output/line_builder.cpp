#include "output/line_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/number_text.h"

namespace {

// Room a printed number may take while it is written: sign, plain number
// text, blank.
constexpr std::size_t kPrintedNumberMaxLength = kPlainNumberMaxLength + 2;

std::size_t WritePrintedNumber(double value, char* out) {
    if (!std::isfinite(value) || value == 0) {
        out[0] = ' ';
        const std::size_t length = WritePlainNumber(value, out + 1);
        out[length + 1] = ' ';
        return length + 2;
    }
    // The sign takes the first place, so the magnitude is written without one: -0.5 gives "-",
    // ".5" and a blank, length 4.
    out[0] = value < 0 ? '-' : ' ';
    const std::size_t length = WriteMagnitudeText(std::fabs(value), false, out + 1);
    out[length + 1] = ' ';
    return length + 2;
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
    // For -1.5E-07 the sign is skipped, leaving mantissa "1.5" and exponent -7; the digits "15"
    // then follow "0." and six zeros: -0.00000015.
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
        // 1.5E+15 has 2 digits and needs 16, so 14 zeros follow. The unsigned subtraction relies
        // on digits.size() being at most exponent + 1.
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
        // Dropping the CR of a CR LF pair leaves one blank for the pair, not two.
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
    const std::size_t length = WritePrintedNumber(value, Room(kPrintedNumberMaxLength));
    size_ += length;
    lineLength_ += length;
    return *this;
}

void LineBuilder::Reserve(std::size_t characters) {
    if (characters <= capacity_) return;
    // Left unset, as std::make_unique_for_overwrite would (not every standard
    // library has it yet): every character is written before it is read.
    std::unique_ptr<char[]> larger(new char[characters]);
    if (size_ > 0) std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = characters;
}

LineBuilder& LineBuilder::Stop(int column) {
    const std::size_t target = static_cast<std::size_t>(column - 1);  // characters before it
    // With 12 characters on the line, Stop(10) ends it and puts 9 blanks on the next. The column
    // must be at least 1, as the target is unsigned.
    if (lineLength_ > target) EndLine();
    if (lineLength_ < target) {
        const std::size_t blanks = target - lineLength_;
        std::memset(Room(blanks), ' ', blanks);
        size_ += blanks;
        lineLength_ = target;
    }
    return *this;
}

LineBuilder& LineBuilder::EndLine() {
    char* at = Room(2);
    at[0] = '\r';
    at[1] = '\n';
    size_ += 2;
    lineLength_ = 0;
    return *this;
}

LineBuilder& LineBuilder::Line(std::string_view text) {
    return Text(text).EndLine();
}
