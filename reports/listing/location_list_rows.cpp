#include "reports/listing/location_list_rows.h"

#include "platform/runtime/data/key_order.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/po_limits.h"

namespace krv {

LocationListLimits LocationListLimits::ofFormat() {
    return {.locations = TextRange::of(POL.SelectedCostCodes.value, POL.CostCodeFrom.view(), POL.CostCodeTo.view()),
            .withAreas = POL.SelectedPONumbers.value == 1};
}

// The locations and the areas are both read in key order, from the first location of the
// range on, and met side by side: each location's areas follow it, and the rows come out in
// location and area id order without a sort.
LocationListRowQ gatherLocationRows(const LocationListLimits& limits,
                                    const std::function<bool(long long read, long long count)>& progress) {
    LocationListRowQ rows;
    const long long count = progress ? INLoc.records() : 0;
    INLoc.clear();
    INL.LocationID = limits.locations.from();
    if (INLoc.set(INLocRecord::KeyLocationID) != 0) return rows;
    bool areasLeft = false;
    if (limits.withAreas) {
        INBin.clear();
        INBN.LocationID = limits.locations.from();
        areasLeft = INBin.set(INBinRecord::KeyLocationID) == 0 && INBin.next() == 0;
    }
    long long read = 0;
    while (INLoc.next() == 0) {
        if (progress && !progress(++read, count)) break;
        if (limits.locations.beyond(INL.LocationID.view())) break;
        const std::string id = INL.LocationID.clipped();
        const std::string description = clip(INL.Description.view().substr(0, 30));
        rows.push_back({id, description, {}, {}});
        // Areas whose location is not on file sort before this one: they are passed over.
        while (areasLeft && compareKeyText(INBN.LocationID.view(), INL.LocationID.view()) < 0)
            areasLeft = INBin.next() == 0;
        while (areasLeft && compareKeyText(INBN.LocationID.view(), INL.LocationID.view()) == 0) {
            rows.push_back({id, description, INBN.BinID.clipped(), INBN.Description.clipped()});
            areasLeft = INBin.next() == 0;
        }
    }
    return rows;
}

}  // namespace krv
