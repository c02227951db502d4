#pragma once
// The unit costs the ticket forms, the physical count and purchase-order generation give a
// line, and the quantity an order asks of a vendor. Pure rules: the caller reads the records.
//
//   INTD.UnitCost = methodUnitCost(companyCostingMethod(read), INM);
#include <optional>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "records/in_master.h"
#include "records/vocabularies.h"

namespace krv {

// The value per unit of an addition of `item`: under FIFO the unit cost of its newest open
// lot, under LIFO of its oldest; under the standard, average or last-cost method that cost of
// the item. A cost of 0 (no open lot, no method, an item cost of 0) becomes the standard
// cost. Reads the lots through the thread's INPurch buffer (opened when closed).
double methodUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item);

// Applies methodUnitCost to the line buffer INTD: its unit cost, and its value (quantity
// times unit cost, to four places).
void applyMethodUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item);

// The unit cost a counted addition starts with: the standard cost under standard costing,
// else the average cost, to four places.
Decimal countUnitCost(std::optional<CostingMethod> costingMethod, const INMasterRecord& item);

// The quantity to order in the vendor's purchase unit for `quantity` in the item's unit,
// where `factor` item units make one purchase unit: the quantity itself when the units are
// the same or the factor is 1; whole purchase units rounded up when the factor is above 1;
// quantity / factor when it is between 0 and 1; 0 for a factor of 0 or below. Four places.
// The division and its remainder are exact decimals of the factor as typed, so a quantity
// that is a whole number of purchase units is never rounded up by binary noise.
Decimal purchaseUnitConversion(const Decimal& quantity, std::string_view purchaseUnit, std::string_view itemUnit,
                               double factor);

}  // namespace krv
