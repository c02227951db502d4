#pragma once
// The run of a report printed from a saved format: the frame (report_frame.h) reads every
// saved format in LimitID order and, for the one whose LimitID REPORTFILTER names, lays the
// report out for its orientation, sets its parameter lines and runs the report's body with
// the format in POL. The body prints its detail bands, adds their export rows and, when it
// works through many rows in one go, asks the frame whether to keep going.
//
//     runFormatReport(report_, limits_,
//                     {.report = {.procedureName = "PrintINReorder", .pdfName = "Item Reorder Report",
//                                 .title = "Item Reorder Report", .columnRows = {...}, .countFile = &INMaster,
//                                 .files = {&INMaster}},
//                      .menuText = "Item Reorder Report", .footerBand = footer_},
//                     {.limitLines = [] { return reorderLimitLines(); },   // a ReportLimitLines
//                      .body = [this](ReportFrame& frame) { printItems(frame); }});
#include <functional>
#include <string>
#include <vector>

#include "frame/reportout/parameter_lines.h"
#include "frame/reportout/report_frame.h"
#include "frame/reportout/report_limit_lines.h"

namespace krv {

struct FormatReportSettings {
    ReportSettings report;       // POLimits is read and counted besides the files named here
    std::string menuText;        // "Item Reorder Report": the first parameter line's end
    int footerBand = 0;          // the band a landscape format moves up
};

struct FormatBody {
    // The report's own parameter lines, after the menu and title lines, from the format in POL;
    // a failed read among them stops the run before the body, with nothing output.
    std::function<ReportLimitLines()> limitLines;
    // Prints the format in POL.
    std::function<void(ReportFrame& frame)> body;
    // The first parameter line when the report was not reached from the reports menu; unset:
    // "Inventory > Reports > " and the menu text.
    std::function<std::string()> menuLine = {};
};

// The LimitID that REPORTFILTER names.
std::uint32_t filteredLimitId();

// Runs the report of the format REPORTFILTER names; `lines` are the ones its footer shows.
void runFormatReport(report::Report& report, ParameterLines& lines, FormatReportSettings settings, FormatBody body);

}  // namespace krv
