#pragma once
// The calendar button beside a date entry: it shows the calendar titled "Select a Date" on
// the entry's date (today's month when blank), and a date picked goes into the entry, which
// is then accepted as if typed.
//
//     entry(&POLimitsRecord::DateFrom, "From", "@d1").at(40, 60, 50, 12),
//     calendarButton("?CALENDAR", "?POL:DateFrom", POL.DateFrom).at(92, 60, 12, 12),
#include <string>
#include <type_traits>

#include "frame/form/form_declaration.h"
#include "platform/classlib/calendar_class.h"

namespace krv::form {

inline constexpr const char* calendarTitle = "Select a Date";

// A date field of a record, or a variable holding a day number.
template <class DateVariable>
long dayOf(const DateVariable& date) {
    if constexpr (std::is_integral_v<DateVariable>) {
        return static_cast<long>(date);
    } else {
        return static_cast<long>(date.get());
    }
}

template <class DateVariable>
ButtonPart calendarButton(std::string useName, std::string entryUseName, DateVariable& date) {
    return lookupButton(std::move(useName), std::move(entryUseName), [&date] {
        CalendarClass calendar;
        const long picked = calendar.Ask(calendarTitle, dayOf(date));
        if (picked == 0) return;
        if constexpr (std::is_integral_v<DateVariable>) {
            date = static_cast<DateVariable>(picked);
        } else {
            date = picked;
        }
    });
}

}  // namespace krv::form
