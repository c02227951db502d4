/*
 * Asks the date picker for a date and keeps a nonzero pick in selectedDate.
 */
#include "platform/classlib/calendar_class.h"

#include "platform/runtime/ui/dialogs.h"

namespace krv {

long CalendarClass::Ask(std::string_view title, long date) {
    long picked = ui::pickDate(date, title);
    if (picked) selectedDate = picked;
    return picked;
}

}  // namespace krv
