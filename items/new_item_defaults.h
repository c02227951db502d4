#pragma once
// What a new item starts with, wherever it is added (the item form, the in-place item list):
// active, no assembly, the pick method of the company's costing method and the company's
// default inventory account.
#include <optional>

#include "platform/runtime/data/read_status.h"
#include "records/in_master.h"
#include "records/vocabularies.h"

namespace krv {

// The company's costing method, read from the Systems row (Systems opened when closed); none
// without the row or with a letter of no method. A failure to open or read it is kept in
// `read`, for the caller to stop on.
std::optional<CostingMethod> companyCostingMethod(ReadStatus& read);

// Puts the defaults into `item`, over what its buffer's priming left. When the costing method
// cannot be read, the person is told, the pick method is left for the person to choose and
// the result is false, for a caller that cannot offer the choice to stop on.
bool primeNewItem(INMasterRecord& item);

}  // namespace krv
