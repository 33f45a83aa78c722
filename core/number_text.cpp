#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Decimal text to double and double to text with a given number of digits,
// correctly rounded and independent of the locale, by the same code on every
// toolchain: the standard library's floating-point <charconv> is missing
// from some (emscripten's), and a number must be written the same to the
// last digit wherever the program is built.
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include "core/portable_math.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    const auto [end, error] =
        fast_float::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return {std::nullopt, NumberProblem::NotANumber};
    }
    // A number too large for a double is read as infinity, one too close to
    // 0 as 0: out of range, unlike a text of zeros.
    const std::string_view digits = number.substr(0, number.find_first_of("eE"));
    if (std::isinf(value) ||
        (value == 0 && digits.find_first_of("123456789") != std::string_view::npos)) {
        return {std::nullopt, NumberProblem::OutOfRange};
    }
    return {negative ? -value : value, NumberProblem::None};
}

}  // namespace

double NumericValueOfBox(std::string_view text) {
    return LeadingNumberOfBox(text).value;
}

LeadingNumber LeadingNumberOfBox(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    const std::string_view number = text.substr(0, NumberPrefixLength(text));
    if (number.empty()) return {};
    const StrictNumber read = ConvertNumber(number);
    return {read.value.value_or(0), number, read.problem == NumberProblem::OutOfRange};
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
        const double first = portable::pow(10.0, kLargestScale);
        return ScaledRound(value * first, decimals - kLargestScale) / first;
    }
    const double scale = portable::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

double PercentFromFraction(double fraction, int decimals) {
    return RoundHalfEven(fraction * portable::pow(10.0, decimals + 2)) / portable::pow(10.0, decimals);
}

double SignificantRound(double value, int digits) {
    char text[64];
    const auto written = fmt::format_to_n(text, sizeof text, "{:.{}e}", value, digits - 1);
    double rounded = value;
    fast_float::from_chars(text, written.out, rounded);
    return rounded;
}

namespace {

// The bits of a double, as std::bit_cast gives them where the standard
// library has it.
std::uint64_t BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// 10^n for n = 0..19, exactly.
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

__extension__ using UInt128 = unsigned __int128;

// 10^n for n = -8..16 as the nearest doubles: 10^n is at index n + 8.
constexpr double kPowersOfTenFrom8Below[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
                                             1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// 5^n for n = 0..22, exactly.
constexpr std::array<std::uint64_t, 23> kPowersOfFive = [] {
    std::array<std::uint64_t, 23> powers{};
    powers[0] = 1;
    for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 5;
    return powers;
}();

// round(mantissa * 2^binaryExponent * 10^scale), halves to even, computed
// exactly in 128-bit integers; scale is 0..22 and the result must stay below
// 10^16, which holds for the magnitudes FifteenSignificantDigits uses it on.
std::uint64_t ScaledExactRound(std::uint64_t mantissa, int binaryExponent, int scale) {
    // 10^scale = 5^scale * 2^scale
    const UInt128 product =
        static_cast<UInt128>(mantissa) * kPowersOfFive[static_cast<std::size_t>(scale)];
    const int shift = binaryExponent + scale;
    if (shift >= 0)
        return shift >= 64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(product << shift);
    const int drop = -shift;  // bits below the units
    if (drop < 64) {
        // The usual case in plain decimals: the dropped bits lie in the low word.
        const auto low = static_cast<std::uint64_t>(product);
        const auto high = static_cast<std::uint64_t>(product >> 64);
        std::uint64_t rounded = (low >> drop) | (drop == 0 ? 0 : high << (64 - drop));
        const std::uint64_t remainder = low & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
        return rounded;
    }
    if (drop >= 128) return 0;
    const UInt128 one = 1;
    const UInt128 quotient = product >> drop;
    const UInt128 remainder = product & ((one << drop) - 1);
    const UInt128 half = one << (drop - 1);
    std::uint64_t rounded = static_cast<std::uint64_t>(quotient);
    if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
    return rounded;
}

// "0000" to "9999", four characters each.
const std::array<char, 40000> kFourDigits = [] {
    std::array<char, 40000> table{};
    for (std::size_t n = 0; n < 10000; ++n) {
        table[4 * n] = static_cast<char>('0' + n / 1000);
        table[4 * n + 1] = static_cast<char>('0' + n / 100 % 10);
        table[4 * n + 2] = static_cast<char>('0' + n / 10 % 10);
        table[4 * n + 3] = static_cast<char>('0' + n % 10);
    }
    return table;
}();

// The 15 decimal digits of a number in [10^14, 10^15) into `out`: three
// digits, then three groups of four.
void WriteFifteenDigits(std::uint64_t number, char* out) {
    const auto high = static_cast<std::uint32_t>(number / 100000000);  // 7 digits
    const auto low = static_cast<std::uint32_t>(number % 100000000);   // 8 digits
    std::copy_n(kFourDigits.data() + 4 * (high / 10000) + 1, 3, out);
    std::copy_n(kFourDigits.data() + 4 * (high % 10000), 4, out + 3);
    std::copy_n(kFourDigits.data() + 4 * (low / 10000), 4, out + 7);
    std::copy_n(kFourDigits.data() + 4 * (low % 10000), 4, out + 11);
}

}  // namespace

namespace {

// FifteenSignificantDigits, inlined where the files' numbers are written.
[[gnu::always_inline]] inline DecimalDigits ComputeFifteenDigits(double magnitude) {
    DecimalDigits result;
    if (magnitude == 0 || !std::isfinite(magnitude)) return result;
    magnitude = std::fabs(magnitude);
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        // magnitude = mantissa * 2^binaryExponent exactly: a normal double's
        // 52 stored bits with the hidden leading 1.
        const auto bits = BitsOf(magnitude);
        const std::uint64_t mantissa =
            (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int binaryExponent = static_cast<int>(bits >> 52) - 1075;
        // A first guess of the decimal exponent, floor(log10(2) * (binaryExponent + 52)),
        // corrected until the 15 digits lie in [10^14, 10^15); a rounding up
        // to 10^15 moves it on.
        int exponent = ((binaryExponent + 52) * 78913) >> 18;
        if (magnitude >= kPowersOfTenFrom8Below[static_cast<std::size_t>(exponent + 9)]) ++exponent;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const int scale = 14 - exponent;
            if (scale < 0 || scale > 22) break;
            const std::uint64_t digits = ScaledExactRound(mantissa, binaryExponent, scale);
            if (digits >= kPowersOfTen[15]) {
                ++exponent;
            } else if (digits < kPowersOfTen[14]) {
                --exponent;
            } else {
                WriteFifteenDigits(digits, result.digits.data());
                result.exponent = exponent;
                return result;
            }
        }
    }
    // Far from 1, where exponent form is written anyway: a correctly
    // rounded conversion, d.dddddddddddddde+XX.
    char buffer[40];
    char* const end = fmt::format_to_n(buffer, sizeof buffer, "{:.14e}", magnitude).out;
    const char* e = std::find(buffer, end, 'e');
    result.digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 16, result.digits.begin() + 1);
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    result.exponent = exponent;
    return result;
}

}  // namespace

DecimalDigits FifteenSignificantDigits(double magnitude) {
    return ComputeFifteenDigits(magnitude);
}

namespace {

// The four characters of n < 10000 from the table, the first in the lowest byte.
inline std::uint64_t FourDigitWord(std::uint32_t n) {
    std::uint32_t word;
    std::memcpy(&word, kFourDigits.data() + 4 * n, 4);
    return word;
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

// WriteMagnitudeText for the magnitudes nearly every number of the output
// files has, 1e-5 up to below 1e15, where the text is plain decimals: the 15
// digits rounded exactly in one step and written in blocks. False, with
// nothing written, outside that range and wherever the one step does not
// settle the digits (a first guess of the decimal exponent that is off, a
// rounding up to the next power of ten); the general path then writes them.
// The same digits and text as the general path, only sooner.
[[gnu::always_inline]] inline bool WritePlainMagnitude(double magnitude, bool zeroBeforePoint, char* out,
                                                       std::size_t& length) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    const auto bits = BitsOf(magnitude);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1075;
    int exponent = ((binaryExponent + 52) * 78913) >> 18;
    if (magnitude >= kPowersOfTenFrom8Below[static_cast<std::size_t>(exponent + 9)]) ++exponent;
    const int scale = 14 - exponent;
    // In this range the scaled product keeps between 1 and 63 bits below the
    // units, so the rounding needs only its low word.
    const UInt128 product =
        static_cast<UInt128>(mantissa) * kPowersOfFive[static_cast<std::size_t>(scale)];
    const int drop = -(binaryExponent + scale);
    if (drop < 1 || drop > 63) return false;
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    std::uint64_t digits = (low >> drop) | (high << (64 - drop));
    const std::uint64_t remainder = low & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    if (remainder > half || (remainder == half && (digits & 1) != 0)) ++digits;
    if (digits < kPowersOfTen[14] || digits >= kPowersOfTen[15]) return false;

    // "0" and the 15 digits, then zeros, so that blocks of 16 can be copied;
    // the trailing zeros of the digits are the zero bytes at the high end of
    // the words once the characters' '0' is taken away (little-endian: the
    // first character is the lowest byte).
    const auto first = static_cast<std::uint32_t>(digits / 100000000);  // 7 digits
    const auto last = static_cast<std::uint32_t>(digits % 100000000);   // 8 digits
    const std::uint64_t firstText = FourDigitWord(first / 10000) | (FourDigitWord(first % 10000) << 32);
    const std::uint64_t lastText = FourDigitWord(last / 10000) | (FourDigitWord(last % 10000) << 32);
    const std::uint64_t firstValues = firstText ^ kAsciiZeros;
    const std::uint64_t lastValues = lastText ^ kAsciiZeros;
    char buffer[32];
    const std::uint64_t words[4] = {firstText, lastText, kAsciiZeros, kAsciiZeros};
    std::memcpy(buffer, words, sizeof words);
    const char* text = buffer + 1;  // after the "0"
    const int trailingZeros =
        last != 0 ? std::countl_zero(lastValues) / 8 : 8 + std::countl_zero(firstValues) / 8;
    const auto count = static_cast<std::size_t>(15 - trailingZeros);

    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        std::memcpy(out, text, 16);
        if (count <= integerDigits) {
            length = integerDigits;  // whole: the stripped zeros stand
            return true;
        }
        out[integerDigits] = '.';
        std::memcpy(out + integerDigits + 1, text + integerDigits, 16);
        length = count + 1;
        return true;
    }
    std::memcpy(out, zeroBeforePoint ? "0.000000" : ".0000000", 8);
    const std::size_t leading = (zeroBeforePoint ? 1 : 0) + static_cast<std::size_t>(-exponent);
    std::memcpy(out + leading, text, 16);
    length = leading + count;
    return true;
}

}  // namespace

std::size_t WriteMagnitudeText(double magnitude, bool zeroBeforePoint, char* out) {
    std::size_t length = 0;
    if (WritePlainMagnitude(magnitude, zeroBeforePoint, out, length)) return length;

    const DecimalDigits decimal = ComputeFifteenDigits(magnitude);
    const char* digits = decimal.digits.data();
    std::size_t count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;
    const int exponent = decimal.exponent;

    // The digits go out in blocks of 16 from the zero-padded array; only the
    // length returned counts.
    if (exponent >= 0 && exponent < 15) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        std::memcpy(out, digits, 16);
        if (count <= integerDigits) return integerDigits;  // whole: the stripped zeros stand
        out[integerDigits] = '.';
        std::memcpy(out + integerDigits + 1, digits + integerDigits, 16);
        return count + 1;
    }
    char* end = out;
    if (exponent < 0 && exponent >= -5) {
        if (zeroBeforePoint) *end++ = '0';
        *end++ = '.';
        std::memcpy(end, "0000", 4);
        end += -exponent - 1;
        std::memcpy(end, digits, 16);
        return static_cast<std::size_t>(end + count - out);
    }
    *end++ = digits[0];
    if (count > 1) {
        *end++ = '.';
        std::memcpy(end, digits + 1, 16);
        end += count - 1;
    }
    *end++ = 'E';
    *end++ = exponent < 0 ? '-' : '+';
    const int power = std::abs(exponent);
    if (power < 10) *end++ = '0';
    end = std::to_chars(end, end + 4, power).ptr;
    return static_cast<std::size_t>(end - out);
}

std::size_t WritePlainNumber(double value, char* out) {
    if (!std::isfinite(value)) {
        const std::string_view unavailable = kUnavailableText;
        std::memcpy(out, unavailable.data(), unavailable.size());
        return unavailable.size();
    }
    if (value == 0) {
        *out = '0';
        return 1;
    }
    if (value > 0) return WriteMagnitudeText(value, true, out);
    *out = '-';
    return 1 + WriteMagnitudeText(-value, true, out + 1);
}

std::string PlainNumberText(double value) {
    char buffer[kPlainNumberMaxLength];
    return std::string(buffer, WritePlainNumber(value, buffer));
}

std::string SignificantNumberText(double value, int digits) {
    // The rounded decimal comes back whole from its nearest double, and the
    // plain text writes no more than 15 digits of it.
    return PlainNumberText(SignificantRound(value, std::clamp(digits, 1, 15)));
}
