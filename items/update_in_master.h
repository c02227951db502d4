#pragma once
// The item form ("Inventory Item Entry"): one catalogue item with its sales prices, unit
// conversions, vendor price lines, members, notes and photograph, and its stock per
// location and area. Run by the item list, the item picker and the in-place item list with
// request 1, 2, 3 or 6; the item is in the INMaster buffer for 2, 3 and 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINMaster();
