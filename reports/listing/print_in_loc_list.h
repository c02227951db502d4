#pragma once
// The Inventory Location Listing: the locations of a format's range in id order, three to a
// line, or each followed by its areas, three to a line beside it, for the format
// REPORTFILTER names.
#include <string>
#include <vector>

#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINLocList();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
std::vector<std::string> locationListLimitLines();

}  // namespace krv
