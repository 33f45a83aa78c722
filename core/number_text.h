#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the program reads them from boxes and files and writes them into
// boxes, captions and files. Everything here is independent of the locale: a
// point is always the decimal separator.

// The number at the start of a box's text: leading blanks skipped, reading
// stops at the first character that cannot continue a number; an empty or
// non-numeric text gives 0. Used where a loose reading is the box's rule
// (the number of doses, the converters).
double NumericValueOfBox(std::string_view text);

// The number at the start of a box's text, read as NumericValueOfBox reads
// it, with its own characters; `outOfRange` when it is one too large or too
// close to 0 for a double ("1e400"), which NumericValueOfBox reads as 0.
struct LeadingNumber {
    double value = 0;
    std::string_view text;
    bool outOfRange = false;
};
LeadingNumber LeadingNumberOfBox(std::string_view text);

// Why a text is not a number when the whole of it has to be one.
enum class NumberProblem { None, Empty, DecimalComma, NotANumber, OutOfRange };

struct StrictNumber {
    std::optional<double> value;
    NumberProblem problem = NumberProblem::None;
};

// A value is a number only when its whole trimmed text is one (plain decimal or
// exponent form, optional sign). "2,6" is refused as a decimal comma, "12abc"
// as not a number; neither is read as its leading digits. "1e400" is a number
// out of range: too large (or, like "1e-400", too close to 0) for a double.
StrictNumber ParseStrictNumber(std::string_view text);

// Nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
double RoundHalfEven(double value);

// RoundHalfEven as a 32-bit integer; values outside the range are clamped.
std::int32_t RoundToInt32(double value);

// The value rounded to `decimals` places by scaling: value * 10^decimals,
// rounded halves to even, divided by 10^decimals. Magnitudes whose scaled form
// lies outside the 32-bit range are rounded the same way in double precision,
// so they are never garbled; an unavailable value (NaN) stays unavailable.
double ScaledRound(double value, int decimals);

// A fraction shown in percent with `decimals` places: fraction * 10^(decimals+2)
// rounded halves to even, divided by 10^decimals.
double PercentFromFraction(double fraction, int decimals);

// The value rounded to `digits` significant digits (1 to 17) as its correctly
// rounded decimal text has them, halves to even (0.000123456 to 4 digits is
// 0.0001235), whatever the locale; 0, infinities and an unavailable value
// (NaN) stay as they are.
double SignificantRound(double value, int digits);

// Plain number text: at most 15 significant digits, no trailing zeros, a "0"
// before the point below 1, "-" for negatives, no blanks. Magnitudes from 1e-5
// up to below 1e15 are written in plain decimals; others in exponent form,
// mantissa then "E", the exponent's sign and at least two digits
// (1.5E-07, 2.5E+15). A value that is not a finite number is written
// "Unavailable", never "nan" or "inf".
std::string PlainNumberText(double value);

// The plain number text of the value rounded to `digits` significant digits
// (1 to 15, as SignificantRound rounds):
// 4.65598 to 4 digits is "4.656", 2.5 is "2.5" (no trailing zeros are added),
// 123456 is "123500", 1.5E-07 stays in exponent form. A value that is not a
// finite number is "Unavailable".
std::string SignificantNumberText(double value, int digits);

// PlainNumberText written into `out`, which holds at least
// kPlainNumberMaxLength characters (some past the text may be overwritten);
// gives the number of characters of the text.
inline constexpr std::size_t kPlainNumberMaxLength = 40;
std::size_t WritePlainNumber(double value, char* out);

// The plain number text of a magnitude that is finite and above 0, with or
// without the "0" before the point of a magnitude below 1 (.41497 in the
// report's columns, 0.41497 in boxes); `out` as for WritePlainNumber.
std::size_t WriteMagnitudeText(double magnitude, bool zeroBeforePoint, char* out);

// The 15 significant digits of |value|, correctly rounded (halves to even, as
// the exact binary value decides), and the decimal exponent of the first:
// 0.41497 -> "414970000000000", -1. Zero and non-finite values give zeros.
// The digits are followed by zeros to the end of the array, so that they can
// be copied in fixed-size blocks.
struct DecimalDigits {
    std::array<char, 32> digits{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    int exponent = 0;
};
DecimalDigits FifteenSignificantDigits(double value);

// The text written where a value cannot exist (fiducial limits with g >= 1).
inline constexpr const char* kUnavailableText = "Unavailable";
