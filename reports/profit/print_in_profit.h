#pragma once
// The Inventory Profitability: what the receivables sale lines of a format's limits earned,
// each line's price, cost and margin grouped by item or by customer with group totals and a
// grand total, or one line of totals per item or customer ranked by margin, cost or price;
// for the format REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINProfit();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the names of its customers in ARCust and of its fiscal periods in GLFiscal, both open).
ReportLimitLines profitLimitLines();

}  // namespace krv
