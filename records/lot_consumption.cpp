/*
 * Walks an item's open purchase lots in costing order and takes a needed quantity from them.
 * forEachOpenLot sets the INPurch open-lot key at the item's first or last date, then steps
 * forward or back while ItemID matches, calling a visitor on the thread's INPU buffer. consumeLots
 * uses this walk to sum the value and quantity covered, skipping lots held for a line or kept at
 * another place, and calls an optional take callback for each lot. findSerialLot looks for an open
 * lot of a serial number that a line may use.
 */
#include "records/lot_consumption.h"

#include <algorithm>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/thread_error.h"
#include "records/vocabularies.h"

namespace krv {

namespace {
// A date after every lot's, to walk an item's lots from its newest backwards.
constexpr long afterEveryLot = 99999;
}  // namespace

bool heldForALine(const INPurchRecord& lot) { return storedAs<LotHold>(lot.TagStatus.view()).has_value(); }

// A lot is open while less of it has been used than it holds, and lotRemaining returns that
// difference.
bool isOpenLot(const INPurchRecord& lot) { return Decimal(lot.QuantityUsed) < Decimal(lot.Quantity); }

Decimal lotRemaining(const INPurchRecord& lot) { return Decimal(lot.Quantity) - Decimal(lot.QuantityUsed); }

LotOrder consumptionOrder(std::optional<CostingMethod> costingMethod) {
    // Only FIFO walks oldest first; any other method, or none, walks newest first.
    return costingMethod == CostingMethod::Fifo ? LotOrder::OldestFirst : LotOrder::NewestFirst;
}

double LotConsumption::unitCost(const Decimal& quantity) const {
    // Gives the average cost of what was covered, and returns 0 for a zero quantity instead of
    // dividing. For example, a value of 30 over a quantity of 4 gives 7.5.
    return quantity.isZero() ? 0.0 : value / quantity.toDouble();
}

int forEachOpenLot(std::string_view itemId, LotOrder order, const std::function<bool()>& visit, LotRead read) {
    const bool forward = order == LotOrder::OldestFirst;
    INPurch.clear();
    INPU.ItemID = itemId;
    // Date 0 sorts before every lot and afterEveryLot after every lot, so the first next or
    // previous reaches the item's first lot in the chosen direction.
    INPU.Date = forward ? 0 : afterEveryLot;
    using R = INPurchRecord;
    // LotRead::Costing reads only the fields that costing and placement need, so a visitor must
    // not rely on the other fields.
    const int set = read == LotRead::Whole ? INPurch.set(R::KeyOpenItemDate)
                                           : INPurch.set(R::KeyOpenItemDate, &R::Quantity, &R::QuantityUsed,
                                                         &R::UnitCost, &R::TagStatus, &R::LocationID, &R::BinID);
    if (set) return set;
    for (;;) {
        int read = forward ? INPurch.next() : INPurch.previous();
        // Running past the last record, or onto another item, ends the walk normally; any other
        // read error is returned.
        if (read == errors::recordNotAvailable || (read == 0 && !(INPU.ItemID == itemId))) break;
        if (read) return read;
        if (!visit()) break;
    }
    // Clears the end-of-records error the last read may leave, so the caller sees success.
    clearError();
    return 0;
}

bool findSerialLot(std::string_view itemId, std::int32_t serialId, std::uint32_t detailId, int& code) {
    INPurch.clear();
    INPU.ItemID = itemId;
    INPU.SerialID = serialId;
    if ((code = INPurch.set(INPurchRecord::KeySerialNo))) return false;
    while ((code = INPurch.next()) == 0 && INPU.ItemID == itemId && INPU.SerialID == serialId) {
        // A lot qualifies when it still has quantity left and either this line already holds it or
        // nothing has been taken from it yet.
        const bool heldByLine = INPU.TagDetailID == static_cast<std::int32_t>(detailId);
        const bool free = Decimal(INPU.QuantityTaken).isZero();
        if (isOpenLot(INPU) && (heldByLine || free)) return true;
    }
    // Not finding the serial number is not an error: code returns to 0 and the thread error is
    // cleared.
    if (code == errors::recordNotAvailable) {
        code = 0;
        clearError();
    }
    return false;
}

LotConsumption consumeLots(std::string_view itemId, const Decimal& quantity, std::optional<CostingMethod> costingMethod,
                           const LotTake& take, std::optional<LotPlace> place) {
    LotConsumption result;
    Decimal need = quantity;
    // A zero or negative need consumes nothing and returns an empty result.
    if (need <= Decimal(0)) return result;
    int read = forEachOpenLot(
        itemId, consumptionOrder(costingMethod),
        [&] {
            if (heldForALine(INPU)) return true;  // that line's serial number: it takes the lot itself
            if (place && !(INPU.LocationID == place->locationId && INPU.BinID == place->binId)) return true;
            const Decimal taken = std::min(lotRemaining(INPU), need);
            // For example, lots of 5 and 10 at unit costs 2 and 3, with a need of 8, give a value
            // of 5×2 + 3×3 = 19 and a covered quantity of 8.
            result.value += INPU.UnitCost * taken.toDouble();
            result.covered += taken;
            need -= taken;
            // A nonzero result from take stops the walk and is kept as the result's code.
            if (take) result.code = take(taken);
            return result.code == 0 && need > Decimal(0);
        },
        take ? LotRead::Whole : LotRead::Costing);
    // A read error is reported only when take has not already failed.
    if (result.code == 0) result.code = read;
    return result;
}

}  // namespace krv
