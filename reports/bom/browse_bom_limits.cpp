/*
 * Opens the format browse of the IN Bill of Materials report, passing UpdateBOMLimits and
 * PrintBillOfMaterials.
 */
#include "reports/bom/browse_bom_limits.h"

#include "reports/bom/print_bill_of_materials.h"
#include "reports/bom/update_bom_limits.h"
#include "reports/formats/report_format_browse.h"

void BrowseBOMLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Bill of Materials"), UpdateBOMLimits, PrintBillOfMaterials);
}
