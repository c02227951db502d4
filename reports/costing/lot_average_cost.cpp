#include "reports/costing/lot_average_cost.h"

#include "frame/figure_tests.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

// A lot emptied by use while flagged carries nothing the valuation counts.
bool leftOutOfValuation(const CostLot& lot) {
    return isZeroFigure(lot.quantity) && !isZeroFigure(lot.quantityUsed) && lot.lotFlag != 0;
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
            isZeroFigure(lot.quantityRemaining) ? lot.quantity - lot.quantityUsed : lot.quantityRemaining;
        cost.quantity += remaining;
        // An overflow stays one: a lot that cannot be read whole makes the sums unknown.
        cost.value = remaining.overflow() || cost.value.overflow()
                         ? Decimal::overflowed()
                         : Decimal::fromDouble(remaining.toDouble() * lot.unitCost + cost.value.toDouble(), 2);
    }
    if (!isZeroFigure(cost.quantity)) cost.average = (cost.value / cost.quantity).rounded(4);
    return cost;
}

Decimal PlainLotAverageCost(std::span<const CostLot> lots) {
    // The quantities add up exactly: lots of 0.1 and 0.2 left and one over-used by 0.3 hold
    // nothing, where binary sums would leave a trace to divide by.
    Decimal quantity;
    double value = 0;
    for (const CostLot& lot : lots) {
        const Decimal remaining = lot.quantity - lot.quantityUsed;
        quantity += remaining;
        value += remaining.toDouble() * lot.unitCost;
    }
    if (quantity.overflow()) return Decimal::overflowed();
    return quantity.isZero() ? Decimal() : Decimal::fromDouble(value / quantity.toDouble(), 4);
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
