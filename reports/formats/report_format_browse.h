#pragma once
// The list of one report's saved formats, the window through which a person reaches every
// report printed from a format: insert, change and delete through the report's format form,
// duplicate a format, add one to the favourites, print the highlighted one. Opened with
// GLOBALREPORTLIMIT set (from the favourites), it shows only that format.
//
//     void BrowseINReorderLimits() { runReportFormatBrowse(reportMember("IN Reorder"), UpdateINReorderLimits, PrintINReorder); }
#include "reports/formats/report_members.h"

namespace krv {

// A report's procedures, called without arguments as the host calls them.
using ReportProcedure = void (*)();

void runReportFormatBrowse(const ReportMember& member, ReportProcedure form, ReportProcedure print);

// The report a format prints, chosen each time from the format in POL: for a report whose
// formats say which of its reports they print.
//
//     ReportProcedure serialReportOf() { return POL.SortDetail == "J" ? PrintINSerialJob : PrintINSerial; }
//     runReportFormatBrowse(reportMember("IN Serial"), UpdateINSerialLimits, serialReportOf);
using ReportChoice = ReportProcedure (*)();

void runReportFormatBrowse(const ReportMember& member, ReportProcedure form, ReportChoice printOf);

}  // namespace krv
