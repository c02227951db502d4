#pragma once
// The Inventory Stock Status: each item's quantity on hand per location and area, with a
// total line of the item's on hand, on order and both together, for the format REPORTFILTER
// names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINStockStatus();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines stockStatusLimitLines();

}  // namespace krv
