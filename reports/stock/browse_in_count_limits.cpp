/*
 * Opens the browse of saved Inventory Count Worksheet formats, with their update form and print
 * procedure.
 */
#include "reports/stock/browse_in_count_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/stock/print_in_count_worksheet.h"
#include "reports/stock/update_in_count_limits.h"

void BrowseINCountLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Count"), UpdateINCountLimits, PrintINCountWorksheet);
}
