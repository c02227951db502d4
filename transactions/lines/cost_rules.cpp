#include "transactions/lines/cost_rules.h"

#include "records/in_purch.h"
#include "records/in_tk_det.h"
#include "records/lot_consumption.h"
#include "records/short_write.h"
#include "records/vocabularies.h"

namespace krv {

namespace {

// The unit cost of the first open lot in `order`; 0 when the item has none (or INPurch
// cannot be read: the line then takes the standard cost, as with no lot).
double firstOpenLotCost(std::string_view itemId, LotOrder order) {
    double cost = 0;
    if (openFiles({&INPurch}) == 0) {
        (void)forEachOpenLot(itemId, order, [&] {
            cost = INPU.UnitCost;
            return false;
        });
    }
    return cost;
}

}  // namespace

double methodUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item) {
    double cost = 0;  // cleared first: a previous line's or item's cost never carries over
    if (costingMethod) {
        switch (*costingMethod) {
        case CostingMethod::Fifo: cost = firstOpenLotCost(item.ItemID.clipped(), LotOrder::NewestFirst); break;
        case CostingMethod::Lifo: cost = firstOpenLotCost(item.ItemID.clipped(), LotOrder::OldestFirst); break;
        case CostingMethod::Standard: cost = item.StandardCost; break;
        case CostingMethod::Average: cost = item.AverageCost; break;
        case CostingMethod::Last: cost = Decimal(item.LastCost).toDouble(); break;
        }
    }
    return cost == 0 ? static_cast<double>(item.StandardCost) : cost;
}

void applyMethodUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item) {
    INTD.UnitCost = methodUnitCost(costingMethod, item);
    INTD.NetSalesPrice = Decimal(INTD.Quantity) * Decimal::fromDouble(INTD.UnitCost);
}

Decimal countUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item) {
    const double cost = costingMethod == CostingMethod::Standard ? item.StandardCost : item.AverageCost;
    return Decimal::fromDouble(cost, 4);
}

Decimal purchaseUnitConversion(const Decimal& quantity, std::string_view purchaseUnit, std::string_view itemUnit,
                               double factor) {
    if (compareClipped(purchaseUnit.substr(0, 8), itemUnit.substr(0, 8)) == 0 || factor == 1) return quantity.rounded(4);
    if (factor <= 0) return 0;
    // The factor as it was typed (1.2, not the binary 1.19999...), so that a quantity of
    // exactly three units of 1.2 leaves no remainder to round up for.
    const Decimal perUnit = Decimal::fromDouble(factor);
    if (factor > 1) {
        const Decimal whole = (quantity / perUnit).toInteger();
        const Decimal remainder = quantity - whole * perUnit;
        return remainder.sign() > 0 ? whole + 1 : whole;
    }
    return (quantity / perUnit).rounded(4);
}

}  // namespace krv
