/*
 * A nonzero stored cost wins, rounded to four places and unmarked; otherwise the item's cost under
 * the costing method is taken at four places and marked as estimated.
 */
#include "reports/profit/estimated_sale_cost.h"

#include "frame/figure_tests.h"

namespace krv {

SaleCost EstimatedSaleCost(const Decimal& storedUnitCost, std::optional<CostingMethod> costingMethod,
                           const INMasterRecord& item) {
    if (!isZeroFigure(storedUnitCost)) return {storedUnitCost.rounded(4), false};
    if (costingMethod == CostingMethod::Average) return {Decimal::fromDouble(item.AverageCost.get(), 4), true};
    if (costingMethod == CostingMethod::Standard) return {Decimal::fromDouble(item.StandardCost.get(), 4), true};
    return {item.LastCost.get().rounded(4), true};
}

}  // namespace krv
