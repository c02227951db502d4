#include "items/new_item_defaults.h"

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "records/company_costing.h"
#include "records/file_managers.h"
#include "records/systems.h"

namespace krv {

std::optional<CostingMethod> companyCostingMethod() {
    if (AccessSystems.UseFile() != Level::Benign) return std::nullopt;  // the failure was reported
    return readCostingMethod();
}

void primeNewItem(INMasterRecord& item) {
    item.Active = 1;
    item.AssemblyType = stored(AssemblyType::None);
    item.DefaultPickMethod = defaultPickMethod(false, companyCostingMethod());
    item.GLAccount = SYS.DefaultInventoryAccount;
}

}  // namespace krv
