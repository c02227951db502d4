#pragma once
// What the current user may change, from their own UserFile row, and the "Access Denied"
// refusal when they may not. Stock transactions (adjustments, counts, pick tickets, their
// batches and their posting) need the item right: each of them changes the items' stock.
// A user without it still opens every window, to look.
//
//     if (!requestAllowed(UserRight::Transactions, "Adjustment File")) return;   // a form, before Run
//     if (!changeAllowed(UserRight::Transactions, "Pick Ticket File")) return;   // a window's own change
#include <string_view>

#include "platform/classlib/levels.h"

namespace krv {

enum class UserRight { Items, Locations, Transactions };

// Reads the current user's row (fetchCurrentUser); whether it grants `right`. A row that
// cannot be read grants nothing.
bool userHolds(UserRight right);

// Whether the current user holds every right (the one who may take over others' formats).
bool userHoldsEveryRight();

// True when the current user holds `right`; else the refusal naming `fileName` and false.
bool changeAllowed(UserRight right, std::string_view fileName);

// The request a form runs for the current user who asked `asked`: a user without `right` who
// asks to change a record is shown it (View); every other request stays as asked. A window
// that marks or stamps what a form will change asks this first, for a view writes nothing.
[[nodiscard]] Request grantedRequest(UserRight right, Request asked);

// For a form about to take its request from globalRequest(): a user without `right` who
// asks to change a record is shown it (the request becomes View); one who asks to add or
// delete one is refused and the request is answered Cancelled, and the result is false: the
// form does not run.
bool requestAllowed(UserRight right, std::string_view fileName);

}  // namespace krv
