#pragma once
// The saved formats of the Inventory Count Worksheet.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINCountLimits();
