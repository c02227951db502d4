#include "items/new_item_defaults.h"

#include <string>

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {

char companyCostingMethod() {
    AccessSystems.UseFile();
    Systems.clear();
    if (Systems.set() != 0 || Systems.next() != 0) Systems.clear();
    return SYS.CostingMethod.view()[0];
}

void primeNewItem(INMasterRecord& item) {
    item.Active = 1;
    item.AssemblyType = std::string(1, AssemblyType::None);
    item.DefaultPickMethod = defaultPickMethod(false, companyCostingMethod());
    item.GLAccount = SYS.DefaultInventoryAccount;
}

}  // namespace krv
