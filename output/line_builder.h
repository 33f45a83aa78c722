#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// A printed number: one blank (or "-" for a negative value), the digits rounded
// to 15 significant digits without trailing zeros and without a "0" before the
// point below 1, then one blank: 12 -> " 12 ", -0.5 -> "-.5 ", 0.41497 -> " .41497 ".
// Magnitudes below 1E-05 or from 1E+15 up are written in exponent form
// (" 1.5E-07 "). A value that is not a finite number (a fiducial limit that
// cannot exist) is written " Unavailable ".
std::string PrintedNumber(double value);

// Text in the data-file format: the number in plain decimals (never exponent
// form, so every data file reads back), at most 15 significant digits.
std::string PlainDecimalText(double value);

// A text as one double-quoted field: a double quote inside becomes an
// apostrophe and a line break a blank, so the field cannot break.
std::string QuotedField(std::string_view text);

// A text on one report line: line breaks become blanks.
std::string SingleLine(std::string_view text);

// Builds the lines of the column-positioned files (report, figure data, normal
// curves). Columns count from 1; every line ends with CR LF.
class LineBuilder {
public:
    // Room for `characters` in all, so that a long file is built without copying.
    void Reserve(std::size_t characters);
    // Appends text character for character.
    LineBuilder& Text(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
        lineLength_ += text.size();
        return *this;
    }
    // Appends one character: a separator between the numbers of a line.
    LineBuilder& Char(char c) {
        *Room(1) = c;
        ++size_;
        ++lineLength_;
        return *this;
    }
    // Appends a printed number (see PrintedNumber).
    LineBuilder& Number(double value);
    // Moves to column `column`: blanks up to it; nothing when the next character
    // goes there anyway; when the line is already past it, the line ends and the
    // next starts with blanks up to the column.
    LineBuilder& Stop(int column);
    // Ends the current line with CR LF.
    LineBuilder& EndLine();
    // Writes `text` as a whole line.
    LineBuilder& Line(std::string_view text);

    std::string Contents() const { return std::string(buffer_.get(), size_); }

private:
    // Space for `characters` more after the text; the text itself does not grow.
    char* Room(std::size_t characters) {
        if (size_ + characters > capacity_) Reserve(2 * (size_ + characters));
        return buffer_.get() + size_;
    }

    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t lineLength_ = 0;
};
