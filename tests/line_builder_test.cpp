#include "output/line_builder.h"

#include <limits>

#include <gtest/gtest.h>

// Digits stop at fifteen, as 1.0 / 3 shows. 0.00001 is still written plainly, while 1.5e-7 and
// -2e15 take an exponent of at least two digits.
TEST(PrintedNumber, BlankOrMinusThenDigitsThenBlank) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12, " 12 "},
        {-0.5, "-.5 "},
        {0.41497, " .41497 "},
        {0, " 0 "},
        {3.5, " 3.5 "},
        {-12.25, "-12.25 "},
        {1.0 / 3, " .333333333333333 "},
        {0.00001, " .00001 "},
        {1.5e-7, " 1.5E-07 "},
        {-2e15, "-2E+15 "},
        {std::numeric_limits<double>::quiet_NaN(), " Unavailable "},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintedNumber(c.value), c.text) << c.value;
}

TEST(PlainDecimalText, NeverUsesExponentForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.5e-7, "0.00000015"},
        {2.5e20, "250000000000000000000"},
        {1.234e15, "1234000000000000"},
        {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainDecimalText(c.value), c.text) << c.value;
}

TEST(QuotedField, NothingInTheTextCanBreakTheField) {
    EXPECT_EQ(QuotedField("Toxicity test of \"X\"\r\non flies\n"), "\"Toxicity test of 'X' on flies \"");
    EXPECT_EQ(QuotedField(""), "\"\"");
    EXPECT_EQ(SingleLine("a\nb\r\nc"), "a b c");
}

// Columns count from 1, so Stop(5) on an empty row adds four blanks. V(a) then ends in column 8,
// Stop(10) adds one blank, and the number brings its own blank before and after.
TEST(LineBuilder, ColumnStops) {
    LineBuilder out;
    out.Stop(5).Text("V(a)").Stop(10).Number(0.25).Stop(16).Text("x").EndLine();
    // Exactly at the stop nothing is added; past it the row goes on on a new line.
    out.Text("abc").Stop(4).Text("d").Stop(3).Text("e").EndLine();
    out.Line("");
    EXPECT_EQ(out.Contents(),
              "    V(a)  .25  x\r\n"
              "abcd\r\n"
              "  e\r\n"
              "\r\n");
}
