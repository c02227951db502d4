#pragma once
// What a new item starts with, wherever it is added (the item form, the in-place item list):
// active, no assembly, the pick method of the company's costing method and the company's
// default inventory account.
#include <optional>

#include "records/in_master.h"
#include "records/vocabularies.h"

namespace krv {

// The company's costing method, read from the Systems row (Systems opened when closed, a
// failure to open it reported); none without the row or with a letter of no method.
std::optional<CostingMethod> companyCostingMethod();

// Puts the defaults into `item`, over what its buffer's priming left.
void primeNewItem(INMasterRecord& item);

}  // namespace krv
