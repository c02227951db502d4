#include "frame/user_rights.h"

#include "frame/access_denied.h"
#include "frame/user_record.h"
#include "platform/classlib/levels.h"
#include "records/user_file.h"

namespace krv {

bool userHolds(UserRight right) {
    if (!fetchCurrentUser()) return false;
    return (right == UserRight::Locations ? USR.LocationRights.value : USR.ItemRights.value) != 0;
}

bool userHoldsEveryRight() { return fetchCurrentUser() && USR.ItemRights.value != 0 && USR.LocationRights.value != 0; }

bool changeAllowed(UserRight right, std::string_view fileName) {
    if (userHolds(right)) return true;
    refuseChanges(fileName);
    return false;
}

Request grantedRequest(UserRight right, Request asked) {
    return asked == Request::Change && !userHolds(right) ? Request::View : asked;
}

bool requestAllowed(UserRight right, std::string_view fileName) {
    const Request asked = requestOf(globalRequest());
    if (asked != Request::Insert && asked != Request::Change && asked != Request::Delete) return true;
    if (asked == Request::Change) {
        globalRequest() = toByte(grantedRequest(right, asked));
        return true;
    }
    if (userHolds(right)) return true;
    refuseChanges(fileName);
    globalRequest() = toByte(Request::None);
    globalResponse() = toByte(Response::Cancelled);
    return false;
}

}  // namespace krv
