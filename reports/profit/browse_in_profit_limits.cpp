/*
 * Opens the browse of the IN Profitability Report member's saved formats, with its form and
 * printing routine.
 */
#include "reports/profit/browse_in_profit_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/profit/print_in_profit.h"
#include "reports/profit/update_in_profit_limits.h"

void BrowseINProfitLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Profitability Report"), UpdateINProfitLimits, PrintINProfit);
}
