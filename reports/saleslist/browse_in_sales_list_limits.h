#pragma once
// The saved formats of the Price by Sales Level.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINSalesListLimits();
