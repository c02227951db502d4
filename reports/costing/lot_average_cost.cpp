#include "reports/costing/lot_average_cost.h"

#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

// A lot emptied by use while flagged carries nothing the valuation counts.
bool leftOutOfValuation(const CostLot& lot) {
    return lot.quantity.isZero() && !lot.quantityUsed.isZero() && lot.lotFlag != 0;
}

}  // namespace

CostLot CostLot::of(const INPurchRecord& lot) {
    return {.quantity = lot.Quantity.get(),
            .quantityUsed = lot.QuantityUsed.get(),
            .quantityRemaining = lot.QuantityRemaining.get(),
            .unitCost = lot.UnitCost,
            .lotFlag = lot.LotFlag};
}

LotCost LotAverageCost(std::span<const CostLot> lots) {
    LotCost cost;
    for (const CostLot& lot : lots) {
        if (leftOutOfValuation(lot)) continue;
        const Decimal remaining =
            lot.quantityRemaining.isZero() ? lot.quantity - lot.quantityUsed : lot.quantityRemaining;
        cost.quantity += remaining;
        cost.value = Decimal::fromDouble(remaining.toDouble() * lot.unitCost + cost.value.toDouble(), 2);
    }
    if (!cost.quantity.isZero()) cost.average = (cost.value / cost.quantity).rounded(4);
    return cost;
}

Decimal PlainLotAverageCost(std::span<const CostLot> lots) {
    double quantity = 0;
    double value = 0;
    for (const CostLot& lot : lots) {
        const double remaining = (lot.quantity - lot.quantityUsed).toDouble();
        quantity += remaining;
        value += remaining * lot.unitCost;
    }
    return quantity == 0.0 ? Decimal() : Decimal::fromDouble(value / quantity, 4);
}

int readItemLots(std::string_view itemId, std::vector<CostLot>& lots) {
    lots.clear();
    INPurch.clear();
    INPU.ItemID = itemId;
    using R = INPurchRecord;
    if (int code =
            INPurch.set(R::KeyItemID, &R::Quantity, &R::QuantityUsed, &R::QuantityRemaining, &R::UnitCost, &R::LotFlag))
        return code;
    for (;;) {
        const int read = INPurch.next();
        if (read == errors::recordNotAvailable || (read == 0 && !(INPU.ItemID == itemId))) break;
        if (read) return read;
        lots.push_back(CostLot::of(INPU));
    }
    clearError();
    return 0;
}

}  // namespace krv
