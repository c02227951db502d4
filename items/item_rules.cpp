/*
 * Derives item values from the INMaster fields: the assembly type with a blank read as none, the
 * pick method from serial tracking and costing, quantity tracking from Exempt, the on-hand figure
 * shown in lists, and the level-1 price.
 */
#include "items/item_rules.h"

#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {

char itemAssemblyType(const INMasterRecord& item) {
    // Only the first character is the type. A blank is reported as None's letter, so a stored
    // blank and 'N' read alike.
    const char type = item.AssemblyType.view()[0];
    return type == ' ' ? letter(AssemblyType::None) : type;
}

std::optional<AssemblyType> assemblyTypeOf(const INMasterRecord& item) {
    return storedAs<AssemblyType>(itemAssemblyType(item));
}

void settleAssemblyType(INMasterRecord& item) { item.AssemblyType = std::string(1, itemAssemblyType(item)); }

std::string defaultPickMethod(bool serialized, std::optional<CostingMethod> costingMethod) {
    if (serialized) return std::string(stored(PickMethod::Serialized));
    // An unknown costing method (nullopt) does not equal Fifo, so it gets LIFO like every method
    // other than FIFO.
    return std::string(stored(costingMethod == CostingMethod::Fifo ? PickMethod::Fifo : PickMethod::Lifo));
}

void settlePickMethod(INMasterRecord& item, std::optional<CostingMethod> costingMethod) {
    item.DefaultPickMethod = defaultPickMethod(item.Serialized.value != 0, costingMethod);
}

// Any nonzero Exempt value makes the item untracked.
bool quantityTracked(const INMasterRecord& item) { return item.Exempt.value == 0; }

bool inventoryAccountRequired(const INMasterRecord& item) { return quantityTracked(item); }

Decimal listedOnHand(const INMasterRecord& item) { return item.OnHand.get() - item.OnHandDeduction.get(); }

Decimal listedSellingPrice(std::string_view itemId, ReadStatus& read) {
    AccessINPrice.Open();
    INP.ItemID = itemId;
    INP.Level = 1;
    // The price row is keyed by the item and level 1. A missing row or a failed read gives a zero
    // Decimal.
    const Decimal price = read.took(AccessINPrice.TryFetch(INP.KeyItemLevel)) ? INP.Price.get() : Decimal();
    AccessINPrice.Close();
    return price;
}

}  // namespace krv
