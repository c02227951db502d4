#pragma once
// The saved formats of the Inventory Ranking Report.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINRankingLimits();
