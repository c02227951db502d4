#include "transactions/lines/known_places.h"

#include <string>

#include "frame/form/fetched_row.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/in_master.h"

namespace krv {

namespace {

bool refused(const std::string& text, const char* title) {
    ui::message(text, title, ui::MessageIcon::Exclamation);
    return false;
}

}  // namespace

bool itemKnown(std::string_view itemId) {
    if (clip(itemId).empty() || fetched(INMaster, INMasterRecord::KeyItemID, [&] { INM.ItemID = itemId; })) return true;
    return refused("Item " + clip(itemId) + " is not on file.", "Unknown Item");
}

bool locationKnown(std::string_view locationId) {
    if (clip(locationId).empty() || fetched(INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = locationId; }))
        return true;
    return refused("Location " + clip(locationId) + " is not on file.", "Unknown Location");
}

bool areaKnown(std::string_view locationId, std::string_view areaId) {
    if (clip(areaId).empty() || fetched(INBin, INBinRecord::KeyLocBin, [&] {
            INBN.LocationID = locationId;
            INBN.BinID = areaId;
        }))
        return true;
    return refused("Location " + clip(locationId) + " has no area " + clip(areaId) + ".", "Unknown Area");
}

std::string locationDescription(std::string_view locationId) {
    return described(INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = locationId; },
                     [] { return INL.Description.clipped(); });
}

std::string areaDescription(std::string_view locationId, std::string_view areaId) {
    return described(INBin, INBinRecord::KeyLocBin, [&] {
        INBN.LocationID = locationId;
        INBN.BinID = areaId;
    }, [] { return INBN.Description.clipped(); });
}

}  // namespace krv
