#pragma once
// The Inventory Count Worksheet: the sheet a physical count is written on, one line per item,
// location and area with blank Count and Comments columns, for the format REPORTFILTER names.
#include <string>
#include <vector>

#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINCountWorksheet();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the format's user-defined limits in LimList and their prompts in UserDef, both open).
std::vector<std::string> countLimitLines();

}  // namespace krv
