#pragma once
// An item's average cost taken from its purchase lots: the remaining quantity of each lot
// times its unit cost, summed, divided by the sum of the remaining quantities (0 when that
// sum is 0). Two forms that can differ for the same lots:
// - LotAverageCost, the valuation's: a lot with no quantity, some used and its flag set is
//   left out; a lot's stored remaining quantity counts when it is not 0; the value is rounded
//   to cents after every lot, so the order of the lots can move its last cent.
// - PlainLotAverageCost, the listings': every lot, remaining = quantity less used, sums in
//   floating point never rounded.
//
//     std::vector<CostLot> lots;
//     readItemLots("BOLT", lots);                       // 4 at 5.00, 10 at 6.00
//     LotAverageCost(lots).average;                     // 5.7143
//     PlainLotAverageCost(lots);                        // 5.7143
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "records/in_purch.h"

namespace krv {

// What the cost rule reads of one purchase lot.
struct CostLot {
    Decimal quantity;
    Decimal quantityUsed;
    Decimal quantityRemaining;   // as stored; 0 when the lot keeps none
    double unitCost = 0;
    std::int16_t lotFlag = 0;

    static CostLot of(const INPurchRecord& lot);
};

// The valuation form's sums: the remaining quantity, the value in cents and the average at
// 4 places. Kept wide: no sum is cut to a field's width.
struct LotCost {
    Decimal quantity;
    Decimal value;
    Decimal average;
};

LotCost LotAverageCost(std::span<const CostLot> lots);

// The plain form's average, at 4 places.
Decimal PlainLotAverageCost(std::span<const CostLot> lots);

// Replaces `lots` with the lots of `itemId`, read through the thread's INPurch buffer by
// INPurch's item key (INPurch open). The runtime code of a failed read (the lots read before
// it stay), else 0.
int readItemLots(std::string_view itemId, std::vector<CostLot>& lots);

}  // namespace krv
