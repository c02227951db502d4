/*
 * Opens the browse of saved Price by Sales Level formats, with their edit form and print.
 */
#include "reports/saleslist/browse_in_sales_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/saleslist/print_in_sales_list.h"
#include "reports/saleslist/update_in_sales_list_limits.h"

void BrowseINSalesListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Sales Level List"), UpdateINSalesListLimits, PrintINSalesList);
}
