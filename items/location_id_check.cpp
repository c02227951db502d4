/*
 * Returns true when the INLoc buffer has a location id; otherwise it shows a warning and returns
 * false.
 */
#include "items/location_id_check.h"

#include "platform/runtime/ui/dialogs.h"
#include "records/in_loc.h"

namespace krv {

bool locationIdGiven() {
    if (!INL.LocationID.blank()) return true;
    ui::message("Please enter the Location ID before adding areas or notes.", "Location ID Required",
                ui::MessageIcon::Exclamation);
    return false;
}

}  // namespace krv
