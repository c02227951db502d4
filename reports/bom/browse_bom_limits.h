#pragma once
// The saved formats of the Bill of Materials.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseBOMLimits();
