/*
 * Runs a saved-format report: POLimits becomes the frame's driving file, every format is read in
 * LimitID order, and only the one whose LimitID REPORTFILTER names is printed, with its parameter
 * lines set before the body and exported after the rows.
 */
#include "frame/reportout/format_report.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/landscape_stretch.h"
#include "records/globals.h"
#include "records/po_limits.h"

namespace krv {

std::uint32_t filteredLimitId() {
    const double number = leadingNumber(GLO.REPORTFILTER.view());
    // Only a leading number from 1 up to 4294967295 is kept as a LimitID; zero, a negative number
    // or anything larger gives 0.
    return number > 0 && number <= 4294967295.0 ? static_cast<std::uint32_t>(number) : 0;
}

void runFormatReport(report::Report& report, ParameterLines& lines, FormatReportSettings settings, FormatBody body) {
    settings.report.drivingFile = &POLimits;
    // settings is a copy, so POLimits is added as the driving file and the first read file without
    // changing the caller's settings.
    settings.report.files.insert(settings.report.files.begin(), &POLimits);
    const std::uint32_t wanted = filteredLimitId();
    // The pass's handlers reach the frame through running, which is set only once the frame is
    // built, so none of them may run before frame.run().
    ReportFrame* running = nullptr;
    ReportPass pass{.open =
                        [&running] {
                            POLimits.clear();
                            running->startedReads(POLimits.set(POLimitsRecord::KeyLimitID));
                        },
                    .next = [] { return POLimits.next(); },
                    .accept = [wanted] { return POL.LimitID.get() == wanted; },
                    .print =
                        [&] {
                            if (POL.Orientation == "L") LandscapeStretch(report, settings.footerBand);
                            std::vector<std::string> shown{
                                body.menuLine ? body.menuLine() : "Inventory > Reports > " + settings.menuText,
                                "Report Title: " + POL.ReportTitle.clipped()};
                            if (body.limitLines) {
                                const ReportLimitLines own = body.limitLines();
                                // A failed read among the limit lines stops the run before the
                                // lines are set or the body prints.
                                if (own.read.failed()) {
                                    running->stopForFailedRead(own.read.failure());
                                    return;
                                }
                                shown.insert(shown.end(), own.lines.begin(), own.lines.end());
                            }
                            lines.set(shown);
                            body.body(*running);
                        },
                    .trailingRows =
                        [&lines] {
                            for (const std::string& row : lines.exportRows()) addExportRow(row);
                        }};
    ReportFrame frame(report, settings.report, std::move(pass));
    running = &frame;
    frame.run();
}

}  // namespace krv
