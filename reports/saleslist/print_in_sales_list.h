#pragma once
// The Price by Sales Level: for each sales level of a format's limits, a heading and the
// prices of the items at that level, two items side by side on a line, with their
// descriptions and units, for the format REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINSalesList();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines salesListLimitLines();

}  // namespace krv
