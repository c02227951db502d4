/*
 * Opens the browse of saved Inventory Valuation Report formats, with their update form and print
 * procedure.
 */
#include "reports/stock/browse_in_valuation_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/stock/print_in_valuation.h"
#include "reports/stock/update_in_valuation_limits.h"

void BrowseINValuationLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Value"), UpdateINValuationLimits, PrintINValuation);
}
