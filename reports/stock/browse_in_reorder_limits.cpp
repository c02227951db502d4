/*
 * Opens the browse of saved Item Reorder Report formats, with their update form and print
 * procedure.
 */
#include "reports/stock/browse_in_reorder_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/stock/print_in_reorder.h"
#include "reports/stock/update_in_reorder_limits.h"

void BrowseINReorderLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Reorder"), UpdateINReorderLimits, PrintINReorder);
}
