#pragma once
// "Changing a Physical Count": one count row (countRowInEdit) with its new quantity and the
// unit cost of an addition, which starts at the item's count unit cost when it has none.
// OK writes the row back with its mark; closing otherwise leaves it as it was.
#include "frame/module_hooks.h"

KRVIN_EXPORT void EditInventoryCount();
