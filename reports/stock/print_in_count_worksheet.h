#pragma once
// The Inventory Count Worksheet: the sheet a physical count is written on, one line per item,
// location and area with blank Count and Comments columns, for the format REPORTFILTER names.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINCountWorksheet();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the format's user-defined limits in LimList and their prompts in UserDef, both open).
ReportLimitLines countLimitLines();

}  // namespace krv
