#pragma once
// The saved formats of the Item Reorder Report.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINReorderLimits();
