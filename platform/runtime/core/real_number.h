#pragma once
// REAL values made whole numbers the one way the runtime does it everywhere: the fraction
// dropped, a value beyond the range of a 64-bit integer clamped to its end (as a Decimal's
// is), and NaN as 0.
//
//   long long n = realToInteger(1e300);  // LLONG_MAX, where a plain cast is undefined
#include <cmath>
#include <limits>

namespace krv {

inline long long realToInteger(double value) {
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= twoToThe63) return std::numeric_limits<long long>::max();
    if (value < -twoToThe63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

}  // namespace krv
