// The payables library's vendor picker.
#include <string>

#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krvap.h"
#include "suite/record_list.h"

// The call is logged before the list runs, so callLog records it whatever the list then does.
void BROWSEAPVENDOR() {
    krv::suite::logCall("KRVAP:BROWSEAPVENDOR");
    // Vendors in VendorID order; the locator searches on APV:VendorID. Each column's text comes
    // from a lambda reading the APV buffer.
    krv::suite::runRecordList({
        .procedureName = "BROWSEAPVENDOR",
        .caption = "Select a Vendor",
        .relation = RelateAPVendor,
        .key = APVendorRecord::KeyVendorID,
        .locatorField = "APV:VendorID",
        .columns = {{"Vendor ID", 40, [] { return std::to_string(APV.VendorID.get()); }},
                    {"Name", 160, [] { return APV.VendorName.clipped(); }},
                    {"City", 80, [] { return APV.City.clipped(); }}},
    });
}
