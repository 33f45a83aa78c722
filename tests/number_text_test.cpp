#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(NumericValueOfBox, ReadsTheNumberAtTheStartOfTheText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"6", 6},   {"  3.5", 3.5}, {"12abc", 12},      {"abc", 0}, {"", 0},
        {"-2", -2}, {"+4", 4},      {".5", 0.5},        {"5.", 5},  {"1e3", 1000},
        {"1e", 1},  {"2,6", 2},     {"1.5E-2x", 0.015}, {"-", 0},   {" . ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericValueOfBox(c.text), c.value) << c.text;
}

TEST(ParseStrictNumber, AcceptsOnlyAWholeNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
        NumberProblem problem;
    } cases[] = {
        {"2.6", 2.6, NumberProblem::None},
        {" 50 ", 50, NumberProblem::None},
        {"-0.25", -0.25, NumberProblem::None},
        {"+7", 7, NumberProblem::None},
        {"1.5e-3", 0.0015, NumberProblem::None},
        {"2E2", 200, NumberProblem::None},
        {"2,6", std::nullopt, NumberProblem::DecimalComma},
        {"1,000", std::nullopt, NumberProblem::DecimalComma},
        {"12abc", std::nullopt, NumberProblem::NotANumber},
        {"1e", std::nullopt, NumberProblem::NotANumber},
        {"1e400", std::nullopt, NumberProblem::OutOfRange},
        {"-1e400", std::nullopt, NumberProblem::OutOfRange},
        {"1e-400", std::nullopt, NumberProblem::OutOfRange},
        // Out of range only where a double cannot hold the number: the
        // largest double and the smallest above 0 are numbers, halfway below
        // that smallest is 0 and so out of range, and zeros are 0.
        {"1.7976931348623157e308", 1.7976931348623157e308, NumberProblem::None},
        {"1.7976931348623159e308", std::nullopt, NumberProblem::OutOfRange},
        {"4.9e-324", 4.9e-324, NumberProblem::None},
        {"2.4e-324", std::nullopt, NumberProblem::OutOfRange},
        {"0000000001e-330", std::nullopt, NumberProblem::OutOfRange},
        {"0e999", 0, NumberProblem::None},
        {"0.000e-400", 0, NumberProblem::None},
        {".5", 0.5, NumberProblem::None},
        {"5.", 5, NumberProblem::None},
        {"inf", std::nullopt, NumberProblem::NotANumber},
        {"nan", std::nullopt, NumberProblem::NotANumber},
        {"0x10", std::nullopt, NumberProblem::NotANumber},
        {"1 2", std::nullopt, NumberProblem::NotANumber},
        {"", std::nullopt, NumberProblem::Empty},
        {"  \t", std::nullopt, NumberProblem::Empty},
    };
    for (const auto& c : cases) {
        const StrictNumber number = ParseStrictNumber(c.text);
        EXPECT_EQ(number.value, c.value) << c.text;
        EXPECT_EQ(number.problem, c.problem) << c.text;
    }
}

TEST(Rounding, HalvesGoToTheEvenInteger) {
    // Halves are exact in binary, so these are true ties: 2.5 goes down to 2 and 3.5 up to 4.
    const struct {
        double value, rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundToInt32(44.5), 44);
    // Values beyond the 32-bit range stop at its end; a plain cast of such a double would be
    // undefined behaviour in C++, as it would for the NaN below.
    EXPECT_EQ(RoundToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

TEST(Rounding, ScalesToTheGivenDecimals) {
    // The logarithm is 0.414973..., so five decimals cut it to 0.41497 and six keep the 3.
    EXPECT_EQ(PlainNumberText(ScaledRound(std::log(2.6) / std::log(10.0), 5)), "0.41497");
    EXPECT_EQ(PlainNumberText(ScaledRound(std::log(2.6) / std::log(10.0), 6)), "0.414973");
    EXPECT_EQ(ScaledRound(0.125, 2), 0.12);  // exactly half-way: to the even hundredth
    // 37.5 hundredths go up to 38, where 12.5 above went down to 12: the even neighbour decides,
    // not the direction.
    EXPECT_EQ(ScaledRound(0.375, 2), 0.38);
    EXPECT_EQ(ScaledRound(10.2, 0), 10);
    // A scaled form beyond the 32-bit range is rounded in full, never garbled.
    EXPECT_EQ(ScaledRound(123456789.123, 4), 123456789.123);
    EXPECT_EQ(ScaledRound(-3e12, 2), -3e12);
    // So many decimals that 10 to their power overflows: still two digits kept.
    EXPECT_EQ(PlainNumberText(ScaledRound(2.54e-308, 309)), "2.5E-308");
    // The decimals apply to the percentage: 16 / 48 gives 33.33, while rounding the fraction to
    // 0.33 first would give 33.
    EXPECT_EQ(PlainNumberText(PercentFromFraction(16.0 / 48, 2)), "33.33");
    EXPECT_EQ(PlainNumberText(PercentFromFraction(6.0 / 50, 2)), "12");
}

// Rounded as the decimal text of the binary value is, not by scaling: 1.0005
// is stored just below 1.0005, 0.125 and 0.375 exactly (halves to even).
TEST(Rounding, KeepsTheGivenSignificantDigits) {
    const struct {
        double value;
        int digits;
        double rounded;
    } cases[] = {{0.000123456, 4, 0.0001235},
                 {0.98765432, 4, 0.9877},
                 {12345678, 4, 12350000},
                 {-0.000123456, 4, -0.0001235},
                 {1.0005, 4, 1},
                 {0.125, 2, 0.12},
                 {0.375, 2, 0.38},
                 {4.01983713609927e-176, 4, 4.02e-176},
                 {0, 4, 0},
                 {1e-310, 4, 1e-310}};
    for (const auto& c : cases) EXPECT_EQ(SignificantRound(c.value, c.digits), c.rounded) << c.value;
    EXPECT_TRUE(std::isnan(SignificantRound(std::nan(""), 4)));
    EXPECT_EQ(SignificantRound(-HUGE_VAL, 4), -HUGE_VAL);
}

TEST(PlainNumberText, WritesAtMost15SignificantDigits) {
    // The cases sit on both sides of each change of form: 123456789012345 is plain and 1e15 is
    // not, 0.00001 is plain and 0.0000099 is not. Negative zero loses its sign, and 0.1 + 0.2
    // becomes 0.3 because its error lies beyond the fifteenth digit.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-0.5, "-0.5"},
        {0.41497, "0.41497"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {4.84549279679758, "4.84549279679758"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {2.5e20, "2.5E+20"},
        {0.00001, "0.00001"},
        {0.0000123, "0.0000123"},
        {0.0000099, "9.9E-06"},
        {-1.5e-7, "-1.5E-07"},
        {1e-100, "1E-100"},
        {std::numeric_limits<double>::quiet_NaN(), "Unavailable"},
        {std::numeric_limits<double>::infinity(), "Unavailable"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainNumberText(c.value), c.text) << c.value;
}

// The window's short numbers: worked by hand from each value's decimal digits.
TEST(SignificantNumberText, RoundsToTheGivenSignificantDigits) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {4.84549279679758, 4, "4.845"},
        {4.84549279679758, 3, "4.85"},
        {24.0312, 4, "24.03"},
        {4.9551, 3, "4.96"},
        {2.5, 4, "2.5"},  // no zeros added
        {123456, 4, "123500"},
        {-0.000123456, 3, "-0.000123"},
        {0.0000012346, 4, "1.235E-06"},
        {9.9996, 4, "10"},   // the carry reaches a new digit
        {0.125, 2, "0.12"},  // an exact half goes to the even digit
        {0.375, 2, "0.38"},
        {2.15e290, 4, "2.15E+290"},
        {0, 4, "0"},
        {4.84549279679758, 15, "4.84549279679758"},
        {std::numeric_limits<double>::quiet_NaN(), 4, "Unavailable"},
        {std::numeric_limits<double>::infinity(), 3, "Unavailable"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignificantNumberText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
    }
}

// The digits the files are built from are the standard library's correctly
// rounded 15 significant digits, also for values next to a halfway point and
// across every power of ten the files print in plain decimals.
TEST(FifteenSignificantDigits, AgreeWithTheCorrectlyRoundedConversion) {
    const auto expect = [](double value) {
        char buffer[40];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
        const std::string scientific(buffer, end);
        const DecimalDigits digits = FifteenSignificantDigits(value);
        const std::string got = std::string(1, digits.digits[0]) + "." +
                                std::string(digits.digits.begin() + 1, digits.digits.begin() + 15) +
                                (digits.exponent < 0 ? "e-" : "e+") +
                                (std::abs(digits.exponent) < 10 ? "0" : "") +
                                std::to_string(std::abs(digits.exponent));
        return ::testing::AssertionResult(got == scientific)
               << "value " << scientific << " gave " << got;
    };
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        // Uniform in the logarithm from 1e-9 to 1e17, and values just beside
        // the halfway points of 15 digits, where a careless rounding errs.
        const double value = std::pow(10.0, std::uniform_real_distribution<double>(-9, 17)(random));
        ASSERT_TRUE(expect(value));
        char tie[40];
        const auto digits =
            std::uniform_int_distribution<std::uint64_t>(100000000000000ULL, 999999999999999ULL)(random);
        const int exponent = std::uniform_int_distribution<int>(-8, 16)(random);
        std::snprintf(tie, sizeof tie, "%llu5e%d", static_cast<unsigned long long>(digits),
                      exponent - 15);
        const double halfway = std::strtod(tie, nullptr);
        for (double near : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)})
            ASSERT_TRUE(expect(near));
    }
    for (double exact : {1e-7, 1e-5, 0.1, 1.0, 10.0, 99999999999999.95, 999999999999999.5, 1e14, 1e15,
                         9.999999999999995e-6, 0.5, 2.5e-6, 123456789012345.0})
        EXPECT_TRUE(expect(exact));
}

// The text of a magnitude laid out from the standard library's correctly
// rounded digits: trailing zeros dropped, plain decimals from 1e-5 up to below
// 1e15, exponent form beyond. Values with few digits (many trailing zeros),
// values next to halfway points and values on both sides of each power of ten
// the layout changes at, with and without the "0" before the point.
TEST(WriteMagnitudeText, LaysOutTheCorrectlyRoundedDigits) {
    const auto expected = [](double magnitude, bool zeroBeforePoint) {
        char buffer[40];
        *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 14)
             .ptr = 0;
        std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, buffer + 16);
        const int exponent = std::atoi(buffer + 17);  // after "d.dddddddddddddde"
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        if (exponent >= 15 || exponent < -5) {
            std::string text = digits.substr(0, 1);
            if (digits.size() > 1) text += "." + digits.substr(1);
            char power[16];
            std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            return text + power;
        }
        if (exponent < 0) {
            return std::string(zeroBeforePoint ? "0." : ".") + std::string(-exponent - 1, '0') + digits;
        }
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
        return digits.substr(0, whole) + "." + digits.substr(whole);
    };
    std::mt19937_64 random(20261217);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        values.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-8, 17)(random)));
        const auto few = static_cast<double>(std::uniform_int_distribution<int>(1, 99999)(random));
        values.push_back(few / std::pow(10.0, std::uniform_int_distribution<int>(0, 12)(random)));
        char tie[40];
        std::snprintf(tie, sizeof tie, "%llu5e%d",
                      static_cast<unsigned long long>(std::uniform_int_distribution<std::uint64_t>(
                          100000000000000ULL, 999999999999999ULL)(random)),
                      std::uniform_int_distribution<int>(-21, 0)(random));
        values.push_back(std::nextafter(std::strtod(tie, nullptr), (i % 2) ? 0.0 : 1e300));
    }
    for (int power = -7; power <= 16; ++power) {
        const double ten = std::pow(10.0, power);
        for (double near : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300),
                            ten * 0.999999999999999, ten * 0.9999999999999995})
            values.push_back(near);
    }
    for (double value : values) {
        for (bool zeroBeforePoint : {false, true}) {
            char text[kPlainNumberMaxLength];
            const std::size_t length = WriteMagnitudeText(value, zeroBeforePoint, text);
            ASSERT_EQ(std::string(text, length), expected(value, zeroBeforePoint))
                << "value " << std::scientific << std::setprecision(17) << value;
        }
    }
}
