#pragma once
// The Inventory History Listing: for each item of a format's limits, its movements per
// location and area with quantity, value at cost and average cost, opening balances for the
// item and each location, and location and item totals, for the format REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINHistory();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the names of its fiscal periods in GLFiscal, open).
ReportLimitLines historyLimitLines();

}  // namespace krv
