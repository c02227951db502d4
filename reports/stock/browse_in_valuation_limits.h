#pragma once
// The saved formats of the Inventory Valuation Report.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINValuationLimits();
