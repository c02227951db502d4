/*
 * With a fake clock installed, SleepEx(1500) must return 0 and move the process clock forward by
 * exactly 1500 milliseconds.
 */
#include "platform/kits/os/sleep.h"

#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"

namespace krv {
namespace {

TEST(SleepEx, WaitsOnTheProcessClock) {
    FakeClock fake;
    ScopedClock scope(fake);
    std::int64_t before = clock().milliseconds();
    EXPECT_EQ(SleepEx(1500, false), 0u);
    EXPECT_EQ(clock().milliseconds() - before, 1500);
}

}  // namespace
}  // namespace krv
