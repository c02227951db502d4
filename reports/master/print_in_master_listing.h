#pragma once
// The Inventory Item Master Listing for the format REPORTFILTER names: the items in id order
// as a detail listing, an id-and-description listing or a supplier pricing listing, with the
// item's photograph and supplier lines when the format asks.
#include <string>
#include <vector>

#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINMasterListing();
