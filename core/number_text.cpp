#include "core/number_text.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Length of the longest prefix of `text` that is a decimal number (optional
// sign, digits with an optional point, optional complete exponent); 0 when the
// text does not begin with one.
std::size_t NumberPrefixLength(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    }
    if (digits == 0) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        std::size_t exponentDigits = exponent;
        while (exponentDigits < text.size() && IsDigit(text[exponentDigits])) ++exponentDigits;
        if (exponentDigits > exponent) pos = exponentDigits;  // an incomplete exponent is not read
    }
    return pos;
}

// Converts a text that NumberPrefixLength accepted in full; a number too large
// or too close to 0 for a double is out of range.
StrictNumber ConvertNumber(std::string_view number) {
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return {std::nullopt, NumberProblem::OutOfRange};
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return {std::nullopt, NumberProblem::NotANumber};
    }
    return {negative ? -value : value, NumberProblem::None};
}

}  // namespace

double NumericValueOfBox(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    std::size_t length = NumberPrefixLength(text);
    if (length == 0) return 0;
    return ConvertNumber(text.substr(0, length)).value.value_or(0);
}

StrictNumber ParseStrictNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return {std::nullopt, NumberProblem::Empty};
    if (NumberPrefixLength(text) == text.size()) return ConvertNumber(text);
    std::string withPoint(text);
    for (char& c : withPoint) {
        if (c == ',') c = '.';
    }
    if (withPoint != text && NumberPrefixLength(withPoint) == withPoint.size()) {
        return {std::nullopt, NumberProblem::DecimalComma};
    }
    return {std::nullopt, NumberProblem::NotANumber};
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest,
    // ties-to-even unless someone changed it; make sure of it here.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return rounded;
}

std::int32_t RoundToInt32(double value) {
    const double rounded = RoundHalfEven(value);
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

double ScaledRound(double value, int decimals) {
    // 10^309 and up overflow: scale a value that needs so many decimals in two steps.
    constexpr int kLargestScale = 300;
    if (decimals > kLargestScale) {
        const double first = std::pow(10.0, kLargestScale);
        return ScaledRound(value * first, decimals - kLargestScale) / first;
    }
    const double scale = std::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

double PercentFromFraction(double fraction, int decimals) {
    return RoundHalfEven(fraction * std::pow(10.0, decimals + 2)) / std::pow(10.0, decimals);
}

std::string PlainNumberText(double value) {
    if (!std::isfinite(value)) return kUnavailableText;
    if (value == 0) return "0";

    // 15 significant digits, correctly rounded: d.dddddddddddddde+XX
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    (void)error;
    std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    digits += scientific.substr(2, ePos - 2);
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits + std::string(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
            }
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += "0";
        text += std::to_string(magnitude);
    }
    return text;
}
