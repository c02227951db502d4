#pragma once
// "Enter a Unit Cost": the unit cost of the count row in countRowInEdit, asked for when a
// count adds stock without one. OK keeps the cost typed in the row; the count window writes
// the row back.
#include "frame/module_hooks.h"

KRVIN_EXPORT void EditUnitCost();
