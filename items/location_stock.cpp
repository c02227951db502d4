/*
 * Counts or lists the INItem stock rows of a location or one of its areas by walking KeyLocBin
 * from the given location and area.
 */
#include "items/location_stock.h"

#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {

namespace {

// Cap on AreaStock::items; the text is cut to this many characters once it grows longer.
constexpr std::size_t storedItemsSize = 500;

// Walks the stock rows from (location, area) in location and area order while `within` holds.
template <class Within, class Each>
void walkStock(std::string_view locationId, std::string_view binId, ReadStatus& read, Within within, Each each) {
    AccessINItem.Open();
    INI.LocationID = locationId;
    INI.BinID = binId;
    // An empty binId starts at the location's first area. The walk stops at the first row for
    // which `within` fails, or at a failed read, and `each` is not run for that row.
    if (read.took(AccessINItem.SetKey(INI.KeyLocBin)))
        while (read.took(AccessINItem.TryNext()) && within()) each();
    AccessINItem.Close();
}

}  // namespace

int locationStockRows(std::string_view locationId, ReadStatus& read) {
    int rows = 0;
    walkStock(
        locationId, {}, read, [&] { return INI.LocationID == locationId; }, [&] { ++rows; });
    return rows;
}

AreaStock areaStock(std::string_view locationId, std::string_view binId, ReadStatus& read) {
    AreaStock stock;
    walkStock(
        locationId, binId, read, [&] { return INI.LocationID == locationId && INI.BinID == binId; },
        [&] {
            // A separator goes only between entries, so the first row adds none.
            if (stock.rows++ > 0) stock.items += ", ";
            stock.items += INI.ItemID.clipped() + " (" + INI.QuantityOnHand.get().toString() + ")";
            // Rows after the cap are still counted in rows, even though their text is cut away.
            if (stock.items.size() > storedItemsSize) stock.items.resize(storedItemsSize);
        });
    return stock;
}

}  // namespace krv
