#include "records/company_costing.h"

#include "platform/runtime/core/thread_error.h"
#include "records/systems.h"

namespace krv {

std::optional<CostingMethod> readCostingMethod() {
    if (readSystemRecord() != 0) {
        clearError();
        return std::nullopt;
    }
    return storedAs<CostingMethod>(SYS.CostingMethod.view());
}

}  // namespace krv
