/*
 * Decides requests from the user's rights by reading their row through fetchCurrentUser on every
 * call. A failed read yields nullopt or None and shows no refusal.
 */
#include "frame/user_rights.h"

#include "frame/access_denied.h"
#include "frame/user_record.h"
#include "platform/classlib/levels.h"
#include "records/user_file.h"

namespace krv {

namespace {

// Whether the current user holds `right`; none when their row could not be read (told).
std::optional<bool> heldRight(UserRight right) {
    const ReadResult read = fetchCurrentUser();
    if (read.failed()) return std::nullopt;
    // Transactions and Items both test ItemRights; only Locations tests LocationRights.
    return (right == UserRight::Locations ? USR.LocationRights.value : USR.ItemRights.value) != 0;
}

}  // namespace

std::optional<bool> userHoldsEveryRight() {
    if (fetchCurrentUser().failed()) return std::nullopt;
    return USR.ItemRights.value != 0 && USR.LocationRights.value != 0;
}

bool changeAllowed(UserRight right, std::string_view fileName) {
    const std::optional<bool> held = heldRight(right);
    if (held == true) return true;
    if (held) refuseChanges(fileName);
    return false;
}

Request grantedRequest(UserRight right, Request asked) {
    if (asked != Request::Change) return asked;
    const std::optional<bool> held = heldRight(right);
    // A change with the right stays Change, without it becomes View, and an unreadable row gives
    // None.
    return !held ? Request::None : *held ? asked : Request::View;
}

bool requestAllowed(UserRight right, std::string_view fileName) {
    const Request asked = requestOf(globalRequest());
    // Requests other than insert, change or delete pass untouched. Insert and delete without the
    // right are refused and cancelled, while a change is silently downgraded to View.
    if (asked != Request::Insert && asked != Request::Change && asked != Request::Delete) return true;
    const Request granted = asked == Request::Change         ? grantedRequest(right, asked)
                            : changeAllowed(right, fileName) ? asked
                                                             : Request::None;
    if (granted != Request::None) {
        globalRequest() = toByte(granted);
        return true;
    }
    globalRequest() = toByte(Request::None);
    globalResponse() = toByte(Response::Cancelled);
    return false;
}

}  // namespace krv
