#include "reports/listing/location_list_rows.h"

#include <algorithm>

#include "platform/runtime/data/view.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/po_limits.h"

namespace krv {

LocationListLimits LocationListLimits::ofFormat() {
    return {.locations = TextRange::of(POL.SelectedCostCodes.value, POL.CostCodeFrom.view(), POL.CostCodeTo.view()),
            .withAreas = POL.SelectedPONumbers.value == 1};
}

// One statement reads the locations of the range with their areas (an outer join, so that a
// location without areas still comes once); the rows are then put in id order in memory.
LocationListRowQ gatherLocationRows(const LocationListLimits& limits,
                                    const std::function<bool(long long read, long long count)>& progress) {
    LocationListRowQ rows;
    const long long count = progress ? INLoc.records() + (limits.withAreas ? INBin.records() : 0) : 0;
    View places(INLoc);
    if (places.orderBy(INLocRecord::KeyLocationID) != 0) return rows;
    if (limits.withAreas && places.join(INBin, INBinRecord::KeyLocationID, {"INL:LocationID"}) != 0) return rows;
    if (places.fields(limits.withAreas ? "INL:LocationID,INL:Description,INBN:BinID,INBN:Description"
                                       : "INL:LocationID,INL:Description") != 0)
        return rows;
    INLoc.clear();
    INL.LocationID = limits.locations.from();
    if (places.setFromBuffers(1) != 0) return rows;
    std::string previous;
    bool first = true;
    long long read = 0;
    while (places.next() == 0) {
        if (progress && !progress(++read, count)) break;
        if (limits.locations.beyond(INL.LocationID.view())) break;
        const std::string id = INL.LocationID.clipped();
        if (first || id != previous) {
            rows.push_back({id, clip(INL.Description.view().substr(0, 30)), {}, {}});
            previous = id;
            first = false;
        }
        if (limits.withAreas && !INBN.BinID.blank())
            rows.push_back({id, rows.back().description, INBN.BinID.clipped(), INBN.Description.clipped()});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const LocationListRow& a, const LocationListRow& b) {
        if (const int byLocation = comparePadded(a.locationId, b.locationId)) return byLocation < 0;
        return comparePadded(a.areaId, b.areaId) < 0;
    });
    return rows;
}

}  // namespace krv
