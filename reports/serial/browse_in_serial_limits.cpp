/*
 * Opens the browse of the IN Serial saved formats; UpdateINSerialLimits edits a format and
 * serialReportOf picks which report prints it.
 */
#include "reports/serial/browse_in_serial_limits.h"

#include "records/po_limits.h"
#include "reports/serial/print_in_serial.h"
#include "reports/serial/print_in_serial_job.h"
#include "reports/serial/update_in_serial_limits.h"

namespace krv {

// POL must hold the format when this is called; any type but 'J' prints the tracking report.
ReportProcedure serialReportOf() { return POL.SortDetail == "J" ? PrintINSerialJob : PrintINSerial; }

}  // namespace krv

void BrowseINSerialLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Serial"), UpdateINSerialLimits, krv::serialReportOf);
}
