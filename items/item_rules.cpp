#include "items/item_rules.h"

#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {

char itemAssemblyType(const INMasterRecord& item) {
    const char type = item.AssemblyType.view()[0];
    return type == ' ' ? letter(AssemblyType::None) : type;
}

std::optional<AssemblyType> assemblyTypeOf(const INMasterRecord& item) {
    return storedAs<AssemblyType>(itemAssemblyType(item));
}

void settleAssemblyType(INMasterRecord& item) { item.AssemblyType = std::string(1, itemAssemblyType(item)); }

std::string defaultPickMethod(bool serialized, char costingMethod) {
    if (serialized) return std::string(stored(PickMethod::Serialized));
    const bool fifo = storedAs<CostingMethod>(costingMethod) == CostingMethod::Fifo;
    return std::string(stored(fifo ? PickMethod::Fifo : PickMethod::Lifo));
}

void settlePickMethod(INMasterRecord& item, char costingMethod) {
    item.DefaultPickMethod = defaultPickMethod(item.Serialized.value != 0, costingMethod);
}

bool quantityTracked(const INMasterRecord& item) { return item.Exempt.value == 0; }

bool inventoryAccountRequired(const INMasterRecord& item) { return quantityTracked(item); }

Decimal listedOnHand(const INMasterRecord& item) { return item.OnHand.get() - item.OnHandDeduction.get(); }

Decimal listedSellingPrice(std::string_view itemId) {
    AccessINPrice.Open();
    INP.ItemID = itemId;
    INP.Level = 1;
    const Decimal price = AccessINPrice.TryFetch(INP.KeyItemLevel) == Level::Benign ? INP.Price.get() : Decimal();
    AccessINPrice.Close();
    return price;
}

}  // namespace krv
