#pragma once
// The saved formats of the Inventory Profitability.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINProfitLimits();
