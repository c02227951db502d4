/*
 * Opens the browse of saved Inventory Stock Status formats, with their update form and print
 * procedure.
 */
#include "reports/stock/browse_in_stock_stat_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/update_in_stock_stat_limits.h"

void BrowseINStockStatLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Stock"), UpdateINStockStatLimits, PrintINStockStatus);
}
