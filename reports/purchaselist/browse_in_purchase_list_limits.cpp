/*
 * Opens the saved formats of the IN Purchase List member, editing one with
 * UpdateINPurchaseListLimits and printing it with PrintINPurchaseList.
 */
#include "reports/purchaselist/browse_in_purchase_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/purchaselist/print_in_purchase_list.h"
#include "reports/purchaselist/update_in_purchase_list_limits.h"

void BrowseINPurchaseListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Purchase List"), UpdateINPurchaseListLimits, PrintINPurchaseList);
}
