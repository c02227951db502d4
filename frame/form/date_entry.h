#pragma once
// The calendar button beside a date entry: it shows the calendar titled "Select a Date" on
// the entry's date (today's month when blank), and a date picked goes into the entry, which
// is then accepted as if typed.
//
//     entry(&POLimitsRecord::DateFrom, "From", "@d1").at(40, 60, 50, 12),
//     calendarButton("?CALENDAR", "?POL:DateFrom", POL.DateFrom).at(92, 60, 12, 12),
#include <string>

#include "frame/form/form_declaration.h"
#include "platform/classlib/calendar_class.h"

namespace krv::form {

inline constexpr const char* calendarTitle = "Select a Date";

template <class DateVariable>
ButtonPart calendarButton(std::string useName, std::string entryUseName, DateVariable& date) {
    return lookupButton(std::move(useName), std::move(entryUseName), [&date] {
        CalendarClass calendar;
        if (const long picked = calendar.Ask(calendarTitle, static_cast<long>(date.get()))) date = picked;
    });
}

}  // namespace krv::form
