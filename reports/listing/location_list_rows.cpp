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
ReadStatus gatherLocationRows(const LocationListLimits& limits, LocationListRowQ& rows,
                              const std::function<bool(long long read, long long count)>& progress) {
    rows.clear();
    const long long count = INLoc.records();
    // At most a row per location and per area: room for them all at once, instead of the
    // rows growing and moving while the files are read.
    rows.reserve(static_cast<std::size_t>(count + (limits.withAreas ? INBin.records() : 0)));
    INLoc.clear();
    INL.LocationID = limits.locations.from();
    ReadStatus status;
    if (!status.took(INLoc.set(INLocRecord::KeyLocationID))) return status;
    bool areasLeft = false;
    if (limits.withAreas) {
        INBin.clear();
        INBN.LocationID = limits.locations.from();
        areasLeft = status.took(INBin.set(INBinRecord::KeyLocationID)) && status.took(INBin.next());
    }
    long long read = 0;
    while (!status.failed() && status.took(INLoc.next())) {
        if (progress && !progress(++read, count)) break;
        if (limits.locations.beyond(INL.LocationID.view())) break;
        const std::string id = INL.LocationID.clipped();
        const std::string description = clip(INL.Description.view().substr(0, 30));
        rows.push_back({id, description, {}, {}});
        // Areas whose location is not on file sort before this one: they are passed over.
        while (areasLeft && compareKeyText(INBN.LocationID.view(), INL.LocationID.view()) < 0)
            areasLeft = status.took(INBin.next());
        while (areasLeft && compareKeyText(INBN.LocationID.view(), INL.LocationID.view()) == 0) {
            rows.push_back({id, description, INBN.BinID.clipped(), INBN.Description.clipped()});
            areasLeft = status.took(INBin.next());
        }
    }
    return status;
}

}  // namespace krv
