#pragma once
// The Inventory Ranking Report: one line per item of a format's limits with its price and
// cost targets and what its posted receivables lines really sold, ranked by one of ten
// measures, optionally within categories, on a landscape page; for the format REPORTFILTER
// names. It fills the missing fiscal periods of the posted tickets it reads.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINRanking();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the names of its fiscal periods in GLFiscal, open).
ReportLimitLines rankingLimitLines();

}  // namespace krv
