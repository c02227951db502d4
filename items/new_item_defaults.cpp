#include "items/new_item_defaults.h"

#include <string>

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"
#include "records/short_write.h"
#include "records/vocabularies.h"

namespace krv {

char companyCostingMethod() {
    if (openFiles({&Systems}) != 0) return ' ';
    Systems.clear();
    const bool read = Systems.set() == 0 && Systems.next() == 0;
    clearError();   // a company without its Systems row simply has no method
    return read && !SYS.CostingMethod.blank() ? SYS.CostingMethod.view()[0] : ' ';
}

void primeNewItem(INMasterRecord& item) {
    item.Active = 1;
    item.AssemblyType = stored(AssemblyType::None);
    item.DefaultPickMethod = defaultPickMethod(false, companyCostingMethod());
    item.GLAccount = SYS.DefaultInventoryAccount;
}

}  // namespace krv
