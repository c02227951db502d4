#pragma once
// The Inventory Location Listing's data pass, apart from its pages: the locations of a range,
// each followed, when areas are asked for, by its areas, in location and area id order.
//
//     LocationListRowQ rows;
//     if (!gatherLocationRows(LocationListLimits::ofFormat(), rows).failed()) ...
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct LocationListLimits {
    TextRange locations = TextRange::everything();
    bool withAreas = false;

    // The limits of the format in POL.
    static LocationListLimits ofFormat();
};

// A location's own row (blank area fields), or one of its areas.
struct LocationListRow {
    std::string locationId;
    std::string description;       // the location's, its first 30 characters
    std::string areaId;
    std::string areaDescription;

    bool isArea() const { return !areaId.empty(); }
};

using LocationListRowQ = std::vector<LocationListRow>;

// Reads the locations (INLoc, and INBin with areas; both open) into rows in location id, then
// area id order, each location's own row before its areas; texts are clipped.
// `progress(read, count)` is asked after each row read and stops the pass on false. A failed
// read ends the pass with the rows gathered so far.
ReadStatus gatherLocationRows(const LocationListLimits& limits, LocationListRowQ& rows,
                              const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
