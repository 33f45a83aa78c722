#include "core/portable_math.h"

#include <cmath>

#include <gtest/gtest.h>

// Each function against its value worked to 30 digits by arbitrary-precision
// arithmetic (of the double nearest each argument: 1e-10 is not exactly
// that), within one unit in the last place.
TEST(PortableMath, GivesEachFunctionToTheLastPlace) {
    const struct {
        const char* call;
        double got, exact;
    } cases[] = {
        {"exp(1)", portable::exp(1), 2.7182818284590452354},
        {"exp(-0.5)", portable::exp(-0.5), 0.60653065971263342360},
        {"exp(-700)", portable::exp(-700), 9.8596765437597708567e-305},
        {"log(2)", portable::log(2), 0.69314718055994530942},
        {"log(10)", portable::log(10), 2.3025850929940456840},
        {"log(1e-300)", portable::log(1e-300), -690.77552789821370518},
        {"pow(10, 0.5)", portable::pow(10, 0.5), 3.1622776601683793320},
        {"pow(10, -3)", portable::pow(10, -3), 0.001},
        {"pow(2.5, 3)", portable::pow(2.5, 3), 15.625},
        {"log10(2)", portable::log10(2), 0.30102999566398119521},
        {"log10(1000)", portable::log10(1000), 3},
        {"log1p(1e-10)", portable::log1p(1e-10), 9.9999999995000003644e-11},
        {"log1p(-0.5)", portable::log1p(-0.5), -0.69314718055994530942},
        {"expm1(1e-10)", portable::expm1(1e-10), 1.0000000000500000364e-10},
        {"expm1(-1)", portable::expm1(-1), -0.63212055882855767840},
        {"erfc(1)", portable::erfc(1), 0.15729920705028513066},
        {"erfc(-1)", portable::erfc(-1), 1.8427007929497148693},
        {"erfc(5)", portable::erfc(5), 1.5374597944280348502e-12},
        {"lgamma(0.5)", portable::lgamma(0.5), 0.57236494292470008707},   // ln sqrt(pi)
        {"lgamma(10)", portable::lgamma(10), 12.801827480081469611},      // ln 9!
        {"lgamma(-0.5)", portable::lgamma(-0.5), 1.2655121234846453965},  // ln 2 sqrt(pi)
    };
    for (const auto& c : cases) {
        const double ulp = std::nextafter(std::fabs(c.exact), HUGE_VAL) - std::fabs(c.exact);
        EXPECT_LE(std::fabs(c.got - c.exact), ulp) << c.call << " gave " << c.got;
    }
    EXPECT_EQ(portable::exp(1000), HUGE_VAL);
    EXPECT_EQ(portable::exp(-1000), 0);
    EXPECT_EQ(portable::log(0), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(portable::log(-1)));
    EXPECT_EQ(portable::erfc(40), 0);
    EXPECT_EQ(portable::erfc(-40), 2);
}
