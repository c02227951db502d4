#include "transactions/lines/known_places.h"

#include <functional>
#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/fetched_row.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/in_master.h"

namespace krv {

namespace {

// Whether the row `key` finds once `prime` has set its fields is on file: one not on file is
// refused with `text`, one that could not be read with the record retrieval warning.
bool onFile(File& file, const KeyRef& key, const std::function<void()>& prime, const std::string& text,
            const char* title) {
    ReadStatus read;
    if (fetched(file, key, prime, read)) return true;
    if (!warnOfFailedRead(read)) ui::message(text, title, ui::MessageIcon::Exclamation);
    return false;
}

}  // namespace

bool itemKnown(std::string_view itemId) {
    return clip(itemId).empty() || onFile(
                                       INMaster, INMasterRecord::KeyItemID, [&] { INM.ItemID = itemId; },
                                       "Item " + clip(itemId) + " is not on file.", "Unknown Item");
}

bool locationKnown(std::string_view locationId) {
    return clip(locationId).empty() || onFile(
                                           INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = locationId; },
                                           "Location " + clip(locationId) + " is not on file.", "Unknown Location");
}

bool areaKnown(std::string_view locationId, std::string_view areaId) {
    const auto prime = [&] {
        INBN.LocationID = locationId;
        INBN.BinID = areaId;
    };
    return clip(areaId).empty() ||
           onFile(INBin, INBinRecord::KeyLocBin, prime,
                  "Location " + clip(locationId) + " has no area " + clip(areaId) + ".", "Unknown Area");
}

}  // namespace krv
