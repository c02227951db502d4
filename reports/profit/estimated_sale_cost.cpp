#include "reports/profit/estimated_sale_cost.h"

namespace krv {

SaleCost EstimatedSaleCost(const Decimal& storedUnitCost, char costingMethod, const INMasterRecord& item) {
    if (!storedUnitCost.isZero()) return {storedUnitCost.rounded(4), false};
    switch (costingMethod) {
    case 'A': return {Decimal::fromDouble(item.AverageCost.get(), 4), true};
    case 'S': return {Decimal::fromDouble(item.StandardCost.get(), 4), true};
    default: return {item.LastCost.get().rounded(4), true};
    }
}

}  // namespace krv
