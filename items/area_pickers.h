#pragma once
// The area pickers ("Area Lookup"): the areas of the location whose id the caller puts into
// JOBFIELD. BrowseINBinQ also shows, per area, the stock of the item whose id the caller puts
// into REPORTFILTER (on hand, committed, available) and the item's costs. Run with request 4,
// Select (or a double-click) answers 1 with the chosen area in the INBin buffer; Close
// answers 2 and the caller keeps its own value.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINBin();
KRVIN_EXPORT void BrowseINBinQ();
