/*
 * Checks FakeClock, whose date, time and millisecond counter move only through advance, sleepFor
 * and its setters. It also checks ScopedClock, which makes a clock the process clock() for its
 * scope and restores the previous one when that ends, nested scopes included. The wait tests show
 * waitUntil and waitFor ending on virtual time or on their predicate without real time passing.
 */
#include "platform/runtime/core/clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/core/date_time.h"

namespace krv {
namespace {

TEST(FakeClock, TimeMovesOnlyWhenTold) {
    FakeClock fake(dateFromCivil(2026, 12, 14), timeFromClock(23, 59, 0));
    EXPECT_EQ(fake.today(), dateFromCivil(2026, 12, 14));
    EXPECT_EQ(fake.now(), timeFromClock(23, 59, 0));
    EXPECT_EQ(fake.milliseconds(), 0);

    // Ninety seconds from 23:59:00 cross midnight to 00:00:30 of the next day.
    fake.advance(90 * 1000);  // past midnight
    EXPECT_EQ(fake.today(), dateFromCivil(2026, 12, 15));
    EXPECT_EQ(fake.now(), timeFromClock(0, 0, 30));
    EXPECT_EQ(fake.milliseconds(), 90000);

    fake.sleepFor(250);
    // 250 ms shows as 25 in the fourth field, so that field counts hundredths of a second.
    EXPECT_EQ(fake.now(), timeFromClock(0, 0, 30, 25));
    EXPECT_EQ(fake.milliseconds(), 90250);

    fake.setDate(dateFromCivil(2024, 2, 29));
    fake.setTime(timeFromClock(17, 30, 0));
    EXPECT_EQ(fake.today(), dateFromCivil(2024, 2, 29));
    EXPECT_EQ(fake.now(), timeFromClock(17, 30, 0));
    EXPECT_EQ(fake.milliseconds(), 90250) << "setting the date or time leaves the counter alone";
}

TEST(FakeClock, ScopedOverrideReplacesTheProcessClock) {
    FakeClock fake(dateFromCivil(2001, 1, 1));
    {
        ScopedClock scoped(fake);
        EXPECT_EQ(&clock(), &fake);
        EXPECT_EQ(clock().today(), dateFromCivil(2001, 1, 1));
        FakeClock inner(dateFromCivil(2002, 2, 2));
        {
            ScopedClock nested(inner);
            EXPECT_EQ(clock().today(), dateFromCivil(2002, 2, 2));
        }
        EXPECT_EQ(&clock(), &fake);
    }
    EXPECT_NE(&clock(), &fake);
    // Once the last scope ends, clock() is the system clock again, whose date is later than 2020.
    EXPECT_GT(clock().today(), dateFromCivil(2020, 1, 1)) << "the system clock is back";
    EXPECT_GT(clock().now(), 0);
}

TEST(FakeClock, WaitsEndOnVirtualTime) {
    FakeClock fake;
    std::mutex mutex;
    std::condition_variable cv;
    std::int64_t deadline = fake.milliseconds() + 5000;
    bool result = true;
    std::thread waiter([&] {
        std::unique_lock lock(mutex);
        // The predicate never holds, so only virtual time can end the wait: 4999 ms leave it short
        // of the deadline, the last 1 ms reaches it, and waitUntil returns false.
        result = fake.waitUntil(cv, lock, deadline, [] { return false; });
    });
    fake.advance(4999);
    fake.advance(1);
    waiter.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(fake.milliseconds(), 5000);
}

TEST(FakeClock, WaitsEndWhenReady) {
    FakeClock fake;
    std::mutex mutex;
    std::condition_variable cv;
    bool ready = false;
    bool result = false;
    std::thread waiter([&] {
        std::unique_lock lock(mutex);
        // ready is set under the mutex before notify_all, so the predicate holds when the waiter
        // checks it and waitFor returns true with the fake counter still at 0.
        result = fake.waitFor(cv, lock, 1000, [&] { return ready; });
    });
    {
        std::lock_guard guard(mutex);
        ready = true;
    }
    cv.notify_all();
    waiter.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(fake.milliseconds(), 0);
}

}  // namespace
}  // namespace krv
