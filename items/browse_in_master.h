#pragma once
// The item lists: BrowseINMaster (the catalogue, and the item picker over INMaster),
// BrowseINMasterAlias (the item picker over the alias file INMasterAlias, which leaves the
// INMaster buffer untouched) and BrowseINVendor (the items with their preferred vendor).
// Run with request 4, Select (or a double-click) answers 1 with the chosen item in the
// picker's buffer; Close answers 2.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINMaster();
KRVIN_EXPORT void BrowseINMasterAlias();
KRVIN_EXPORT void BrowseINVendor();
