#pragma once
// The Inventory Valuation: each item's quantity on hand per location and area valued at the
// item's average cost from its purchase lots, item totals and a grand total, for the format
// REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINValuation();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines valuationLimitLines();

}  // namespace krv
