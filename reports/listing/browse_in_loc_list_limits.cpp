/*
 * Runs the saved-format browse of the IN Location report member, handing it the limits updater and
 * the printer.
 */
#include "reports/listing/browse_in_loc_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/listing/print_in_loc_list.h"
#include "reports/listing/update_in_loc_list_limits.h"

void BrowseINLocListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Location"), UpdateINLocListLimits, PrintINLocList);
}
