#pragma once
// The form of one purchase unit of an item: its name and how many of the item's selling
// units it holds, with the conversion spelt out beside it ("EA per BOX"). The caller primes
// the item in INMaster and, to change or delete, the conversion in INCnvrt; a new conversion
// belongs to that item. Run with request 1, 2, 3 or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINCnvrt();
