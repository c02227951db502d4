#pragma once
// The saved formats of the Inventory Stock Status.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINStockStatLimits();
