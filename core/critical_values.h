#pragma once

#include <array>

// The 5 % points the program tests heterogeneity and sets its limits with,
// as tables of two or three significant figures, which every output prints
// from: read here, never copied.

// The two-sided 5 % point of the normal distribution: the multiplier of the
// limits of homogeneous data.
inline constexpr double kNormalFivePercentPoint = 1.959964;

// The tables end at 18 degrees of freedom, those of a data file with 20
// treated rows; larger degrees of freedom are read at 18.
inline constexpr int kLastTabledDf = 18;

// The upper 5 % points of chi-square and the two-sided 5 % points of t, by
// degrees of freedom 1 to 18 (the entry at 0 unused).
inline constexpr std::array<double, kLastTabledDf + 1> kChiSquareFivePercentPoints = {
    0,     3.84,  5.99,  7.81,  9.49,  11.07, 12.59, 14.07, 15.51, 16.92,
    18.31, 19.68, 21.03, 22.36, 23.68, 25,    26.3,  27.59, 28.87};
inline constexpr std::array<double, kLastTabledDf + 1> kTFivePercentPoints = {
    0,    12.71, 4.3,  3.18, 2.78, 2.57, 2.45, 2.37, 2.31, 2.26,
    2.23, 2.2,   2.18, 2.16, 2.14, 2.13, 2.12, 2.11, 2.1};

// The tabled point for df 1 to 18; 0 for any other df.
double ChiSquareCriticalValue(int df);
double TCriticalValue(int df);
