#pragma once
// The Item Reorder Report: the items whose quantity on hand plus on order lies below their
// reorder point, with the quantity needed to reach it, for the format REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINReorder();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines reorderLimitLines();

}  // namespace krv
