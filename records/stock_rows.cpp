#include "records/stock_rows.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_item.h"

namespace krv {

int fetchStockRow(const StockPlace& place) {
    INItem.clear();
    INI.ItemID = place.itemId;
    INI.LocationID = place.locationId;
    INI.BinID = place.binId;
    return INItem.get(INItemRecord::KeyItemLocBin);
}

int changeStock(const StockPlace& place, const Decimal& onHand, const Decimal& committed, MissingStockRow missing) {
    int found = fetchStockRow(place);
    if (found == errors::recordNotFound) {
        if (missing == MissingStockRow::Skip) {
            clearError();
            return 0;
        }
        INItem.clear();
        INI.ItemID = place.itemId;
        INI.LocationID = place.locationId;
        INI.BinID = place.binId;
        INI.QuantityOnHand = onHand;
        INI.QuantityCommitted = committed;
        return INItem.add();
    }
    if (found) return found;
    INI.QuantityOnHand = Decimal(INI.QuantityOnHand) + onHand;
    INI.QuantityCommitted = Decimal(INI.QuantityCommitted) + committed;
    return INItem.put();
}

}  // namespace krv
