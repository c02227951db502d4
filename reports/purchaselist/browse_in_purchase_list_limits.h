#pragma once
// The saved formats of the Purchase Information Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINPurchaseListLimits();
