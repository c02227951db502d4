#pragma once
// What a new item starts with, wherever it is added (the item form, the in-place item list):
// active, no assembly, the pick method of the company's costing method and the company's
// default inventory account.
#include "records/in_master.h"

namespace krv {

// The company's costing method ('F' FIFO, ...), read from the Systems row; blank without one.
char companyCostingMethod();

// Puts the defaults into `item`, over what its buffer's priming left.
void primeNewItem(INMasterRecord& item);

}  // namespace krv
