#pragma once
// The list of locations ("Locations"): where users add, change and delete locations, and the
// location picker of other forms. Run with request 4, Select (or a double-click) answers 1
// with the chosen location in the INLoc buffer and Close answers 2. A user without location
// rights may look and pick but not change.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINLoc();
