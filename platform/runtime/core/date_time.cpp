/*
 * Converts between calendar dates and day counts, and between clock readings and time values,
 * using era arithmetic over 400-year Gregorian cycles. dateFromCivil and civilFromDate are
 * inverses over 1 through lastDate(); 0 stands for no date or time throughout. DateField and
 * TimeField pack these values into their 4-byte buffer forms, with all-zero bytes read back as 0.
 */
#include "platform/runtime/core/date_time.h"

namespace krv {

namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
long daysFromCivil(int year, int month, int day) {
    // Counting years from March puts 29 February at the end of a year, so the month formula below
    // needs no leap case.
    year -= month <= 2;
    // Rounds toward negative infinity so that years before 0 fall in the right era.
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// Days are counted from 28 December 1800, so day 4 is 1 January 1801.
const long dayZero = daysFromCivil(1801, 1, 1) - 4;
constexpr int lastYear = 9999;

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

constexpr long hundredthsPerDay = 24L * 60 * 60 * 100;

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

long dateFromCivil(int year, int month, int day) {
    // The month range is checked first, so daysInMonth never indexes outside its table.
    if (year < 1800 || year > lastYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return 0;
    long date = daysFromCivil(year, month, day) - dayZero;
    // Dates late in 1800, before day 1 (29 December 1800), come out at or below 0 and are refused.
    return date >= 1 ? date : 0;
}

long lastDate() {
    static const long last = dateFromCivil(lastYear, 12, 31);
    return last;
}

CivilDate civilFromDate(long date) {
    if (date <= 0 || date > lastDate()) return {};
    long z = date + dayZero;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long dayOfEra = z - era * 146097;
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

int dayOfWeek(long date) {
    // Day 4, 1 January 1801, was a Thursday (4).
    long w = date % 7;
    // Day 82531 gives 82531 % 7 = 1, a Monday; the correction covers negative dates.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

long timeFromClock(int hours, int minutes, int seconds, int hundredths) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0 ||
        hundredths > 99)
        return 0;
    // 9:00 gives 9 * 360000 + 1 = 3240001.
    return ((hours * 60L + minutes) * 60 + seconds) * 100 + hundredths + 1;
}

ClockTime clockFromTime(long time) {
    if (time <= 0) return {};
    // The remainder folds times past one day back into 0..23 hours.
    long t = (time - 1) % hundredthsPerDay;
    return {static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60), static_cast<int>(t / 100 % 60),
            static_cast<int>(t % 100)};
}

void DateField::set(long date) {
    // An invalid date gives {0,0,0}, so its bytes are all zero, the no-date form.
    CivilDate c = civilFromDate(date);
    bytes[0] = static_cast<std::uint8_t>(c.day);
    bytes[1] = static_cast<std::uint8_t>(c.month);
    bytes[2] = static_cast<std::uint8_t>(c.year & 0xFF);
    bytes[3] = static_cast<std::uint8_t>(c.year >> 8);
}

long DateField::get() const { return dateFromCivil(bytes[2] | bytes[3] << 8, bytes[1], bytes[0]); }

void TimeField::set(long time) {
    ClockTime c = clockFromTime(time);
    bytes[0] = static_cast<std::uint8_t>(c.hundredths);
    bytes[1] = static_cast<std::uint8_t>(c.seconds);
    bytes[2] = static_cast<std::uint8_t>(c.minutes);
    bytes[3] = static_cast<std::uint8_t>(c.hours);
}

long TimeField::get() const {
    // Without this test, all-zero bytes would read as 1, midnight.
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return 0;
    return timeFromClock(bytes[3], bytes[2], bytes[1], bytes[0]);
}

}  // namespace krv
