#pragma once
// The Inventory Location Listing: the locations of a format's range in id order, three to a
// line, or each followed by its areas, three to a line beside it, for the format
// REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINLocList();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines locationListLimitLines();

}  // namespace krv
