/*
 * Opens the browse of the IN Price List member's saved formats, with its format form and printing
 * routine.
 */
#include "reports/pricelist/browse_in_price_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/pricelist/print_in_price_list.h"
#include "reports/pricelist/update_in_price_list_limits.h"

void BrowseINPriceListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Price List"), UpdateINPriceListLimits, PrintINPriceList);
}
