#include "items/new_item_defaults.h"

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"
#include "records/systems.h"

namespace krv {

std::optional<CostingMethod> companyCostingMethod() {
    if (AccessSystems.UseFile() != Level::Benign) return std::nullopt;  // the failure was reported
    const bool read = readSystemRecord() == 0;
    clearError();   // a company without its Systems row simply has no method
    return read ? storedAs<CostingMethod>(SYS.CostingMethod.view()) : std::nullopt;
}

void primeNewItem(INMasterRecord& item) {
    item.Active = 1;
    item.AssemblyType = stored(AssemblyType::None);
    item.DefaultPickMethod = defaultPickMethod(false, companyCostingMethod());
    item.GLAccount = SYS.DefaultInventoryAccount;
}

}  // namespace krv
