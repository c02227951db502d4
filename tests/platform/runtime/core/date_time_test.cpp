/*
 * Checks the calendar conversions: a date is a day number where 1800-12-29 is day 1 and 0 means no
 * date, a time is hundredths of a second since midnight plus one with 0 meaning no time, and
 * DateField and TimeField keep them as four bytes that get() turns back into the number.
 */
#include "platform/runtime/core/date_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace krv {
namespace {

TEST(DateTime, KnownDays) {
    EXPECT_EQ(dateFromCivil(1800, 12, 29), 1);
    EXPECT_EQ(dateFromCivil(1801, 1, 1), 4);
    EXPECT_EQ(dateFromCivil(2026, 12, 14), 82531);
    EXPECT_EQ(dateFromCivil(2000, 3, 1) - dateFromCivil(2000, 2, 28), 2);
    // Both expected values equal the day number modulo 7, counted with Sunday as 0: 4 is Thursday,
    // and 82531 % 7 = 1 is Monday.
    EXPECT_EQ(dayOfWeek(dateFromCivil(1801, 1, 1)), 4);    // Thursday
    EXPECT_EQ(dayOfWeek(dateFromCivil(2026, 12, 14)), 1);  // Monday
    CivilDate c = civilFromDate(82531);
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 14);
    EXPECT_EQ(civilFromDate(0).year, 0);
}

TEST(DateTime, LeapYearsAndInvalidDates) {
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_NE(dateFromCivil(2024, 2, 29), 0);
    struct Bad { int year, month, day; };
    // The last case is the day before day 1, so it is refused like the impossible dates.
    for (Bad b : std::vector<Bad>{{2023, 2, 29}, {1900, 2, 29}, {2026, 13, 1}, {2026, 4, 31}, {2026, 0, 1}, {1800, 12, 28}})
        EXPECT_EQ(dateFromCivil(b.year, b.month, b.day), 0) << b.year << "-" << b.month << "-" << b.day;
}

TEST(DateTime, EveryDayFollowsTheOneBefore) {
    CivilDate previous = civilFromDate(1);
    // The round trip also covers 1900 and 2100, which have no 29 February, and 2000, which has
    // one.
    for (long date = 2; date <= dateFromCivil(2400, 12, 31); ++date) {
        CivilDate c = civilFromDate(date);
        bool nextDay = c.year == previous.year && c.month == previous.month && c.day == previous.day + 1;
        bool nextMonth = c.day == 1 && ((c.year == previous.year && c.month == previous.month + 1) ||
                                        (c.year == previous.year + 1 && c.month == 1 && previous.month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << date;
        ASSERT_EQ(dateFromCivil(c.year, c.month, c.day), date);
        previous = c;
    }
}

TEST(DateTime, Times) {
    EXPECT_EQ(timeFromClock(0, 0, 0, 0), 1);
    EXPECT_EQ(timeFromClock(23, 59, 59, 99), 8640000);
    // 17:30:00 is 17 * 360000 + 30 * 6000 hundredths plus one, which is 6300001; 24:00:00 is out
    // of range and gives 0.
    EXPECT_EQ(timeFromClock(17, 30, 0), 6300001);
    EXPECT_EQ(timeFromClock(24, 0, 0), 0);
    ClockTime t = clockFromTime(timeFromClock(9, 5, 7, 42));
    EXPECT_EQ(t.hours, 9);
    EXPECT_EQ(t.minutes, 5);
    EXPECT_EQ(t.seconds, 7);
    EXPECT_EQ(t.hundredths, 42);
}

TEST(DateTime, FieldBytes) {
    DateField date = dateFromCivil(2026, 12, 14);
    // The bytes are day, month, then the year with its low byte first: 2026 is 0x07EA.
    EXPECT_EQ(std::vector<int>(date.bytes, date.bytes + 4), (std::vector<int>{14, 12, 0xEA, 0x07}));
    EXPECT_EQ(date.get(), 82531);
    date = 0;
    EXPECT_EQ(std::vector<int>(date.bytes, date.bytes + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(date.get(), 0);

    TimeField time = timeFromClock(17, 30, 0, 25);
    EXPECT_EQ(std::vector<int>(time.bytes, time.bytes + 4), (std::vector<int>{25, 0, 30, 17}));
    EXPECT_EQ(time.get(), timeFromClock(17, 30, 0, 25));
    time = 0;
    EXPECT_EQ(time.get(), 0);
}

}  // namespace
}  // namespace krv
