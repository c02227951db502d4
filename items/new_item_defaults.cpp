/*
 * Reads the company's costing method and puts the new-item defaults into an INMaster record.
 */
#include "items/new_item_defaults.h"

#include "frame/failed_read_warning.h"
#include "items/item_rules.h"
#include "records/company_costing.h"
#include "records/short_write.h"
#include "records/systems.h"

namespace krv {

std::optional<CostingMethod> companyCostingMethod(ReadStatus& read) {
    // If Systems cannot be opened, the failure stays in read and no method is returned.
    if (!read.took(openFiles({&Systems}))) return std::nullopt;
    return readCostingMethod(read);
}

bool primeNewItem(INMasterRecord& item) {
    item.Active = 1;
    item.AssemblyType = stored(AssemblyType::None);
    ReadStatus read;
    const std::optional<CostingMethod> method = companyCostingMethod(read);
    const bool told = warnOfFailedRead(read);
    // The pick method is set only after a good read; otherwise it keeps the buffer's value.
    if (!told) item.DefaultPickMethod = defaultPickMethod(false, method);
    // GLAccount is taken from the SYS buffer whether or not the read succeeded.
    item.GLAccount = SYS.DefaultInventoryAccount;
    return !told;
}

}  // namespace krv
