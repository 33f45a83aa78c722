/*
 * Checks the conversions between probits and mortalities against fixed figures. One direction
 * takes a probit and gives a percentage, through two functions that differ slightly; the other
 * takes a proportion and gives a probit, raw or rounded. The normal probability is checked for
 * symmetry about 0 and at two known points.
 */
#include "core/probit_functions.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

TEST(ProbitFunctions, SimpsonMortalityOfProbit5IsJustBelow50) {
    // 1.2533141 is sqrt(pi/2) cut to 7 decimals.
    EXPECT_TRUE(CloseTo(ConvertProbitToMortality(5), 49.9999985135, 10));
    EXPECT_LT(ConvertProbitToMortality(5), 50);
    EXPECT_EQ(ProbitToMortality(5), ConvertProbitToMortality(5));
}

TEST(ProbitFunctions, TwentyAndTwoHundredIntervalsAgreeToFourFigures) {
    EXPECT_TRUE(CloseTo(ConvertProbitToMortality(2.6737), 1.00014, 5));
    EXPECT_TRUE(CloseTo(ProbitToMortality(2.6737), 1.00013, 5));
    EXPECT_TRUE(CloseTo(ConvertProbitToMortality(8.9994), 99.9968, 6));
    EXPECT_TRUE(CloseTo(ProbitToMortality(8.9994), 99.9968, 6));
    // The two part at the sixth figure, 1.00014 against 1.00013, so neither function can stand in
    // for the other.
    EXPECT_NE(ConvertProbitToMortality(2.6737), ProbitToMortality(2.6737));
}

TEST(ProbitFunctions, MortalityToProbitRoundsTheDeviateToSixDecimals) {
    EXPECT_TRUE(CloseTo(EmpiricalProbit(0.5), 5.0000001, 8));
    EXPECT_NE(EmpiricalProbit(0.5), 5);
    // The raw probit is about 1e-7 above 5; rounding to six decimals removes that, so exact
    // equality holds.
    EXPECT_EQ(MortalityToProbit(0.5), 5);
    EXPECT_TRUE(CloseTo(EmpiricalProbit(0.01), 2.673215, 6));
    EXPECT_DOUBLE_EQ(MortalityToProbit(0.01), 2.673215);
    EXPECT_DOUBLE_EQ(MortalityToProbit(0.99), 7.326785);
    // The empirical probit is symmetric about 5 (the same tail deviate).
    EXPECT_NEAR(EmpiricalProbit(0.2) - 5, 5 - EmpiricalProbit(0.8), 1e-14);
}

TEST(ProbitFunctions, NormalProbabilityIsSymmetric) {
    for (double d : {0.3, 1.0, 1.959964, 3.5}) {
        EXPECT_DOUBLE_EQ(NormalProbability(-d), 1 - NormalProbability(d)) << d;
    }
    EXPECT_TRUE(CloseTo(NormalProbability(1.959964), 0.975, 6));
    EXPECT_TRUE(CloseTo(NormalProbability(0), 0.5, 6));
}
