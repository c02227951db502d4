#pragma once
// The saved formats of the Complete Item Price Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINPriceListLimits();
