#pragma once
// The calendar: the person picks a date, starting from the one offered.
#include <string>
#include <string_view>

namespace krv {

class CalendarClass {
public:
    virtual ~CalendarClass() = default;
    // Shows the calendar titled `title` on `date` (a day count, 0 for today's month).
    // Returns the date picked and keeps it in `selectedDate`; 0 when cancelled, and then
    // `selectedDate` stays as it was.
    virtual long Ask(std::string_view title, long date);

    long selectedDate = 0;
};

}  // namespace krv
