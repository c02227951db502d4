#pragma once
// "Inventory Adjustments": the unposted adjustments outside any batch, where a user adds,
// changes and deletes them through the adjustment form, turns a physical count into
// adjustments, prints their proof listing and hands them to posting.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINAdjust();
