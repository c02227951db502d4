#pragma once
// The saved formats of the Inventory History Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINHistoryLimits();
