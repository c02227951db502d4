#pragma once
// Purchase lots as cost layers: which lots are open, in what order a removal consumes them
// under each costing method, and the value of what it takes. The proof listing values
// removals this way from the item's lots without writing anything; posting consumes the lots
// that lie at the removal's own place, in the same order.
//
//   LotConsumption taken = consumeLots("BOLT", Decimal(8), CostingMethod::Fifo);
//   double unitCost = taken.unitCost(Decimal(8));   // 5.50 for 4 at 5.00 then 10 at 6.00
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "records/in_purch.h"
#include "records/vocabularies.h"

namespace krv {

// A lot is open while its used quantity is below its quantity; what remains is the difference.
bool isOpenLot(const INPurchRecord& lot);
Decimal lotRemaining(const INPurchRecord& lot);

enum class LotOrder { OldestFirst, NewestFirst };

// FIFO consumes the oldest lot first; every other costing method, and none, the newest first.
LotOrder consumptionOrder(std::optional<CostingMethod> costingMethod);

// What a walk of the lots reads: whole lots, which `visit` may write back, or only what
// costing needs (Quantity, QuantityUsed, UnitCost, TagStatus, the place and the key), the
// rest blank.
enum class LotRead { Whole, Costing };

// Calls `visit` with INPU holding each open lot of `itemId` in `order` (by date, through the
// thread's INPurch buffer, INPurch open) while it returns true. The runtime code of a failed
// read, else 0.
int forEachOpenLot(std::string_view itemId, LotOrder order, const std::function<bool()>& visit,
                   LotRead read = LotRead::Whole);

struct LotConsumption {
    int code = 0;           // the runtime code of a failed read or take, else 0
    double value = 0;       // the sum of each lot's unit cost times the quantity taken from it
    Decimal covered;        // the quantity the open lots held, at most the quantity asked for

    // The value per unit of `quantity`: quantity beyond the open lots costs nothing, and a
    // quantity of 0 has a unit cost of 0.
    double unitCost(const Decimal& quantity) const;
};

// Called with INPU holding a lot and the quantity taken from it; may write the lot back.
// A non-zero result (a runtime code) stops the walk.
using LotTake = std::function<int(const Decimal& taken)>;

// A lot held for the serial number of an unposted line ('T' a pick or adjustment line, 'A' a
// component line) is that line's to take.
bool heldForALine(const INPurchRecord& lot);

// The lot a removal of serial number `serialId` (line `detailId` of `itemId`) takes: the open
// lot of that serial number the line holds, else an open one that no line holds. True with
// INPU holding it; false when the item has none, `code` then the runtime code of a failed
// read, else 0. INPurch open.
bool findSerialLot(std::string_view itemId, std::int32_t serialId, std::uint32_t detailId, int& code);

// Where a lot lies: a location and an area.
struct LotPlace {
    std::string_view locationId;
    std::string_view binId;
};

// Walks the open lots of `itemId` through the thread's INPurch buffer (INPurch open) in the
// order of `costingMethod`, taking `quantity` from them, passing over the lots held for a
// line and, when `place` is given, the lots that lie elsewhere, and calls `take` for each lot
// drawn from. Without `take` nothing is written.
LotConsumption consumeLots(std::string_view itemId, const Decimal& quantity, std::optional<CostingMethod> costingMethod,
                           const LotTake& take = {}, std::optional<LotPlace> place = std::nullopt);

}  // namespace krv
