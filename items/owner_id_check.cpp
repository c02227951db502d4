/*
 * Checks that a location or item id is filled in before dependent rows are added, and disables the
 * id entry once such rows exist.
 */
#include "items/owner_id_check.h"

#include <string>
#include <string_view>

#include "platform/runtime/ui/dialogs.h"
#include "records/in_loc.h"
#include "records/in_master.h"

namespace krv {
namespace {

// `blank` is the caller's test of the owner's id; the message names the id and the rows that
// cannot be added yet.
bool ownerIdGiven(bool blank, std::string_view label, std::string_view rows) {
    if (!blank) return true;
    ui::message("Please enter the " + std::string(label) + " before adding " + std::string(rows) + ".",
                std::string(label) + " Required", ui::MessageIcon::Exclamation);
    return false;
}

}  // namespace

bool locationIdGiven() { return ownerIdGiven(INL.LocationID.blank(), "Location ID", "areas or notes"); }

bool itemIdGiven() {
    return ownerIdGiven(INM.ItemID.blank(), "Item ID", "prices, conversions, vendor prices, members or notes");
}

void fixIdOnceRowsHang(ui::Window& window, int idControl, bool rowsHang) {
    ui::Control& entry = window.control(idControl);
    // Returns while no rows hang or when the entry is already disabled, so the entry is redrawn at
    // most once.
    if (!rowsHang || entry.disable) return;
    entry.disable = true;
    window.display(idControl);
}

}  // namespace krv
