/*
 * Opens the browse of saved Item Master Listing formats, editing with UpdateINMasterListLimits and
 * printing with PrintINMasterListing.
 */
#include "reports/master/browse_in_master_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/master/print_in_master_listing.h"
#include "reports/master/update_in_master_list_limits.h"

void BrowseINMasterListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Master"), UpdateINMasterListLimits, PrintINMasterListing);
}
