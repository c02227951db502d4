/*
 * Tests realToInteger, which drops a double's fraction toward zero, clamps values outside the long
 * long range to that range's limits, and turns NaN into 0.
 */
#include "platform/runtime/core/real_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace krv {
namespace {

TEST(RealNumber, MadeWholeByDroppingTheFractionAndClampingTheRest) {
    constexpr long long top = std::numeric_limits<long long>::max(), bottom = std::numeric_limits<long long>::min();
    struct Case { double real; long long whole; };
    const std::vector<Case> cases = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.5, 0},
        {9223372036854774784.0, 9223372036854774784LL},  // the largest double below 2^63
        {9223372036854775808.0, top}, {-9223372036854775808.0, bottom},
        {1e300, top}, {-1e300, bottom},
        {std::numeric_limits<double>::infinity(), top}, {-std::numeric_limits<double>::infinity(), bottom},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(realToInteger(c.real), c.whole) << c.real;
}

}  // namespace
}  // namespace krv
