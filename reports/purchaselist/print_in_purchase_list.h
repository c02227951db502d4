#pragma once
// The Purchase Information Listing for the format REPORTFILTER names: each item of the
// format's ranges beside its purchase rows (its default purchase price and each vendor that
// sells it), one to a line under one another, or a line saying it has none.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINPurchaseList();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines.
ReportLimitLines purchaseListLimitLines();

}  // namespace krv
