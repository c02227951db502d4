/*
 * Opens the browse of saved formats for the history listing, wiring its form and its print to the
 * "IN History List" member.
 */
#include "reports/history/browse_in_history_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/history/print_in_history.h"
#include "reports/history/update_in_history_limits.h"

void BrowseINHistoryLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN History List"), UpdateINHistoryLimits, PrintINHistory);
}
