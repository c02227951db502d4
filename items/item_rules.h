#pragma once
// Rules that belong to the item records themselves and that every window and report applies
// the same way.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_master.h"
#include "records/vocabularies.h"

namespace krv {

// The letter of the item's assembly type; a blank type counts as none.
char itemAssemblyType(const INMasterRecord& item);
// The item's assembly type, a blank one counting as none; none for a letter of no type.
std::optional<AssemblyType> assemblyTypeOf(const INMasterRecord& item);

// What the item form saves for a type read blank: 'N'.
void settleAssemblyType(INMasterRecord& item);

// The pick method an item is primed and saved with: "Serialized" for a serial-tracked item,
// else "FIFO" under FIFO costing and "LIFO" under every other costing method.
std::string defaultPickMethod(bool serialized, std::optional<CostingMethod> costingMethod);
// Puts that pick method into the item, by its own serial tracking.
void settlePickMethod(INMasterRecord& item, std::optional<CostingMethod> costingMethod);

// An exempt item's quantities are not tracked: no quantity groups on the item form, no
// inventory account required, no place in physical counts.
bool quantityTracked(const INMasterRecord& item);
bool inventoryAccountRequired(const INMasterRecord& item);

// The on-hand quantity the item lists show: on hand less the deduction other modules keep.
Decimal listedOnHand(const INMasterRecord& item);

// The selling price the item lists show: the item's first level-1 price row, 0 without one
// (and 0 with the failure kept in `read` when INPrice could not be read). Reads through the
// thread's INPrice buffer; a list that shows many items keeps INPrice open meanwhile, so that
// the file is not opened for each row.
Decimal listedSellingPrice(std::string_view itemId, ReadStatus& read);

}  // namespace krv
