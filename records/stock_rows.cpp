/*
 * Moves the quantities on one INItem row and the item's INMaster total together, refusing any
 * value its field cannot hold. changeStock fetches or primes the place's row in INI, adds the
 * changes, and writes the row back with put or add. changeItemOnHand then reads the item through
 * INM1 and moves its on hand and, for an arrival at a cost, its average and last cost. Each step
 * returns its failing code at once, so a refusal leaves the later writes undone.
 */
#include "records/stock_rows.h"

#include <string>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/short_write.h"
#include "records/stored_numbers.h"
#include "records/write_refusal.h"

namespace krv {
namespace {

// Stores `value` in `field`; a value the field cannot hold is refused, naming `what`.
template <int D, int P>
int storeQuantity(PackedDecimal<D, P>& field, const Decimal& value, const std::string& what) {
    return storeOrRefuse(field, value, quantityTooLarge, what);
}

std::string placeText(const StockPlace& place) {
    return "item " + clip(place.itemId) + " at location " + clip(place.locationId) + ", area " + clip(place.binId);
}

// The item in INM1 bought `arrived` in at `unitCost` each, its on hand already counting them.
int followArrivalCost(const Decimal& arrived, double unitCost) {
    // OnHand already includes the arrival, so the amount before is after minus arrived. With 10 on
    // hand at an average of 4.00 and 5 arriving at 7.00, after is 15 and the average becomes (10*4
    // + 5*7) / 15 = 5.00. With nothing, or less than nothing, on hand before, the average becomes
    // the arrival's cost.
    const Decimal after = INM1.OnHand;
    const Decimal before = after - arrived;
    INM1.AverageCost = before > Decimal(0)
                           ? (before.toDouble() * INM1.AverageCost + arrived.toDouble() * unitCost) / after.toDouble()
                           : unitCost;
    return storeOrRefuse(INM1.LastCost, Decimal::fromDouble(unitCost, 4), amountTooLarge,
                         "last cost of item " + INM1.ItemID.clipped());
}

// The item's own total on hand moves with the place's, and its costs with what arrives at a
// cost; an item not on file has neither.
int changeItemOnHand(std::string_view itemId, const Decimal& onHand, std::optional<double> arrivalCost) {
    // A zero change moves no total, so the item is neither read nor rewritten, even when a
    // committed quantity changed.
    if (onHand.isZero()) return 0;
    if (int code = openFiles({&INMasterAlias})) return code;
    INMasterAlias.clear();
    INM1.ItemID = itemId;
    // An item missing from INMaster ends with 0, so the stock row's change stands without a total
    // to move.
    if (std::optional<int> done = unlessRowRead(INMasterAlias.get(INMasterRecord::KeyItemID))) return *done;
    if (int code = storeQuantity(INM1.OnHand, Decimal(INM1.OnHand) + onHand,
                                 "quantity on hand of item " + clip(itemId)))
        return code;
    // Only a positive arrival with a nonzero cost moves the costs; removals and uncosted arrivals
    // leave them as they were.
    if (arrivalCost && *arrivalCost != 0 && onHand > Decimal(0))
        if (int code = followArrivalCost(onHand, *arrivalCost)) return code;
    return INMasterAlias.put();
}

}  // namespace

int fetchStockRow(const StockPlace& place) {
    INItem.clear();
    INI.ItemID = place.itemId;
    INI.LocationID = place.locationId;
    INI.BinID = place.binId;
    return INItem.get(INItemRecord::KeyItemLocBin);
}

int changeStock(const StockPlace& place, const Decimal& onHand, const Decimal& committed, MissingStockRow missing,
                std::optional<double> arrivalCost) {
    // Checked before any read, so a refused change writes nothing.
    if (!onHand.isZero() && (clip(place.locationId).empty() || clip(place.binId).empty()))
        return refuseWrite("Missing Location", "Item " + clip(place.itemId) +
                                                   " cannot be taken from or brought to a blank location or area; "
                                                   "give the line its location and area.");
    int found = fetchStockRow(place);
    if (found == errors::recordNotFound) {
        if (missing == MissingStockRow::Skip) {
            clearError();
            return 0;
        }
        // The new row starts from a cleared buffer that carries only the place's keys, so the sums
        // below start from the cleared quantities.
        INItem.clear();
        INI.ItemID = place.itemId;
        INI.LocationID = place.locationId;
        INI.BinID = place.binId;
    } else if (found) {
        return found;
    }
    if (int code = storeQuantity(INI.QuantityOnHand, Decimal(INI.QuantityOnHand) + onHand,
                                 "quantity on hand of " + placeText(place)))
        return code;
    if (int code = storeQuantity(INI.QuantityCommitted, Decimal(INI.QuantityCommitted) + committed,
                                 "quantity committed of " + placeText(place)))
        return code;
    // found is 0 only when the row was read, and then it is rewritten in place; a missing row
    // reaches here only when Create was asked, and is added.
    if (int code = found == 0 ? INItem.put() : INItem.add()) return code;
    return changeItemOnHand(place.itemId, onHand, arrivalCost);
}

}  // namespace krv
