// The receivables library's customer picker.
#include <string>

#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krvar.h"
#include "suite/record_list.h"

// Logged first, like the other pickers, so a test sees the call even before the list shows.
void BROWSEARCUST() {
    krv::suite::logCall("KRVAR:BROWSEARCUST");
    // Customers in CustomerID order, located by ARC:CustomerID. The columns read the ARC buffer.
    krv::suite::runRecordList({
        .procedureName = "BROWSEARCUST",
        .caption = "Select a Customer",
        .relation = RelateARCust,
        .key = ARCustRecord::KeyCustomerID,
        .locatorField = "ARC:CustomerID",
        .columns = {{"Customer ID", 40, [] { return std::to_string(ARC.CustomerID.get()); }},
                    {"Name", 160, [] { return ARC.CustomerName.clipped(); }}},
    });
}
