#pragma once
// The saved formats of the Inventory Location Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINLocListLimits();
