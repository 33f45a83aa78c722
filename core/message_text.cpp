#include "core/message_text.h"

#include <cstring>
#include <vector>

namespace {

// The length of the valid UTF-8 character that starts at `text[i]`, or 0 when
// the byte there does not start one (a stray continuation byte, an overlong
// form, a surrogate, a code point above U+10FFFF or a cut-off sequence).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The text as shown pieces: each a printable character as it is, or the
// escape of one byte that is not.
std::vector<std::string> ShownCharacters(std::string_view text, std::size_t limit) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size() && pieces.size() < limit;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text, i);
        const bool control =
            lead < 0x20 || lead == 0x7F ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        std::string piece;
        if (length == 0 || control) {
            // A C1 control is two bytes in UTF-8; both are shown.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < bytes; ++k)
                AppendEscaped(piece, static_cast<unsigned char>(text[i + k]));
            i += bytes;
        } else {
            piece.assign(text.substr(i, length));
            i += length;
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
    std::string shown;
    for (const std::string& piece : ShownCharacters(text, text.size())) shown += piece;
    return shown;
}

namespace {

// The text shown, cut after `longest` characters (longest at least 3).
std::string Shortened(std::string_view text, std::size_t longest) {
    // One more piece than may be shown tells whether the value has to be cut,
    // without walking the rest of a long value.
    const std::vector<std::string> pieces = ShownCharacters(text, longest + 1);
    const bool cut = pieces.size() > longest;
    const std::size_t kept = cut ? longest - 3 : pieces.size();
    std::string shown;
    for (std::size_t i = 0; i < kept; ++i) shown += pieces[i];
    if (cut) shown += "...";
    return shown;
}

}  // namespace

std::string ShownValue(std::string_view text) {
    return Shortened(text, kShownValueLength);
}

std::string Quoted(std::string_view text, std::size_t longest) {
    return "'" + (longest == kWholeText ? EscapedForMessage(text) : Shortened(text, longest)) + "'";
}

namespace {

// strerror_r comes in two forms: the GNU one gives the text (in the buffer or
// not), the POSIX one fills the buffer and gives 0.
[[maybe_unused]] std::string ErrorTextOf(const char* text, const char*) {
    return text;
}
[[maybe_unused]] std::string ErrorTextOf(int result, const char* buffer) {
    return result == 0 ? std::string(buffer) : std::string("Unknown error");
}

}  // namespace

std::string SystemErrorText(int error) {
    char buffer[256] = "";
    return ErrorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}
