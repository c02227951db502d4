#pragma once
// The saved formats of the Item Master Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINMasterListLimits();
