#pragma once
// The saved formats of the serial number reports: each format prints the tracking report or
// the report by job, as its report type says.
#include "frame/module_hooks.h"
#include "reports/formats/report_format_browse.h"

KRVIN_EXPORT void BrowseINSerialLimits();

namespace krv {

// The report the format in POL prints: by job for type 'J', else the tracking report.
ReportProcedure serialReportOf();

}  // namespace krv
