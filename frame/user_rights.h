#pragma once
// What the current user may change, from their own UserFile row, and the "Access Denied"
// refusal when they may not. Stock transactions (adjustments, counts, pick tickets, their
// batches and their posting) need the item right: each of them changes the items' stock.
// A user without it still opens every window, to look. When the user's row cannot be read,
// the failure is told (fetchCurrentUser) and the action asking stops: nothing is granted, and
// no refusal follows it.
//
//     if (!requestAllowed(UserRight::Transactions, "Adjustment File")) return;   // a form, before Run
//     if (!changeAllowed(UserRight::Transactions, "Pick Ticket File")) return;   // a window's own change
#include <optional>
#include <string_view>

#include "platform/classlib/levels.h"

namespace krv {

enum class UserRight { Items, Locations, Transactions };

// Whether the current user holds every right (the one who may take over others' formats);
// none when their row could not be read (told).
std::optional<bool> userHoldsEveryRight();

// True when the current user holds `right`; else the refusal naming `fileName` (or the failed
// read of their row) and false.
bool changeAllowed(UserRight right, std::string_view fileName);

// The request a form runs for the current user who asked `asked`: a user without `right` who
// asks to change a record is shown it (View); every other request stays as asked. A window
// that marks or stamps what a form will change asks this first, for a view writes nothing.
// A change asked when the user's row could not be read answers None (told): nothing runs.
[[nodiscard]] Request grantedRequest(UserRight right, Request asked);

// For a form about to take its request from globalRequest(): a user without `right` who
// asks to change a record is shown it (the request becomes View); one who asks to add or
// delete one is refused and the request is answered Cancelled, and the result is false: the
// form does not run. So it is, without the refusal, when the user's row could not be read.
bool requestAllowed(UserRight right, std::string_view fileName);

}  // namespace krv
