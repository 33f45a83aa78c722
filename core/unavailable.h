#pragma once

#include <cmath>
#include <limits>

// A result that cannot exist (a fiducial limit with g of 1 or more) or lies
// beyond the range of numbers is unavailable: NaN, written "Unavailable".
inline double UnavailableValue() {
    return std::numeric_limits<double>::quiet_NaN();
}

inline bool IsUnavailable(double value) {
    return std::isnan(value);
}

// The value, or unavailable when it is not a finite number: a result is a
// number or "Unavailable", never infinite.
inline double AvailableOrNot(double value) {
    return std::isfinite(value) ? value : UnavailableValue();
}
