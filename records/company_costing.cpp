/*
 * Reads the costing method from the system record and reports any failure through ReadStatus.
 */
#include "records/company_costing.h"

#include "records/systems.h"

namespace krv {

std::optional<CostingMethod> readCostingMethod(ReadStatus& read) {
    if (!read.took(readSystemRecord())) return std::nullopt;
    return storedAs<CostingMethod>(SYS.CostingMethod.view());
}

}  // namespace krv
