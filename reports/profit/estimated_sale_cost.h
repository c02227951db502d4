#pragma once
// The unit cost of a receivables sale line: the cost the line carries, or, when it carries
// none, the item's cost under the company's costing method, marked as estimated. No purchase
// lot is read; an item cost of 0 gives a cost of 0, still marked.
//
//     const SaleCost cost = EstimatedSaleCost(ARD.UnitCost, companyCostingMethod(read), INM);
//     line.cost = (cost.unitCost * ARD.Quantity.get()).rounded(2);
//     line.mark = cost.estimated ? "*" : "";
#include <optional>

#include "platform/runtime/core/decimal.h"
#include "records/in_master.h"
#include "records/vocabularies.h"

namespace krv {

struct SaleCost {
    Decimal unitCost;        // four places
    bool estimated = false;  // taken from the item, not from the line
};

// Under average costing the average cost, under standard costing the standard cost, under
// any other method or none the last cost.
SaleCost EstimatedSaleCost(const Decimal& storedUnitCost, std::optional<CostingMethod> costingMethod,
                           const INMasterRecord& item);

}  // namespace krv
