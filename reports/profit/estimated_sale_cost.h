#pragma once
// The unit cost of a receivables sale line: the cost the line carries, or, when it carries
// none, the item's cost under the company's costing method, marked as estimated. No purchase
// lot is read; an item cost of 0 gives a cost of 0, still marked.
//
//     const SaleCost cost = EstimatedSaleCost(ARD.UnitCost, companyCostingMethod(), INM);
//     line.cost = (cost.unitCost * ARD.Quantity.get()).rounded(2);
//     line.mark = cost.estimated ? "*" : "";
#include "platform/runtime/core/decimal.h"
#include "records/in_master.h"

namespace krv {

struct SaleCost {
    Decimal unitCost;        // four places
    bool estimated = false;  // taken from the item, not from the line
};

// 'A' the average cost, 'S' the standard cost, any other method the last cost.
SaleCost EstimatedSaleCost(const Decimal& storedUnitCost, char costingMethod, const INMasterRecord& item);

}  // namespace krv
