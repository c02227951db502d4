#pragma once
// Calendar dates as day counts since 28 December 1800 (day 4 = 1 January 1801, so
// 14 December 2026 is day 82531; 0 = no date) and clock times as
// hundredths of a second since midnight plus one (0 = no time), with the 4-byte forms
// DATE and TIME fields have in a record buffer.
#include <cstdint>
#include <cstring>

#include "platform/runtime/core/field_types.h"

namespace krv {

struct CivilDate { int year = 0; int month = 0; int day = 0; };
struct ClockTime { int hours = 0; int minutes = 0; int seconds = 0; int hundredths = 0; };

long dateFromCivil(int year, int month, int day);  // 0 when the date is not valid
CivilDate civilFromDate(long date);                // {0,0,0} for 0, negative or past lastDate()
long lastDate();                                   // 31 December 9999, the last date there is
int dayOfWeek(long date);                          // 0 Sunday .. 6 Saturday
bool isLeapYear(int year);
long timeFromClock(int hours, int minutes, int seconds, int hundredths = 0);
ClockTime clockFromTime(long time);

// DATE field: day, month, year (little-endian 16 bits); all zero is no date.
struct DateField {
    static constexpr FieldType fieldType = FieldType::Date;
    std::uint8_t bytes[4] = {0, 0, 0, 0};

    DateField() = default;
    DateField(long date) { set(date); }  // NOLINT
    DateField& operator=(long date) { set(date); return *this; }
    void set(long date);
    long get() const;
    operator long() const { return get(); }  // NOLINT
};

// TIME field: hundredths, seconds, minutes, hours; all zero is no time (so midnight
// exactly, time 1, reads back as no time).
struct TimeField {
    static constexpr FieldType fieldType = FieldType::Time;
    std::uint8_t bytes[4] = {0, 0, 0, 0};

    TimeField() = default;
    TimeField(long time) { set(time); }  // NOLINT
    TimeField& operator=(long time) { set(time); return *this; }
    void set(long time);
    long get() const;
    operator long() const { return get(); }  // NOLINT
};

}  // namespace krv
