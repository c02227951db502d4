// A web host serving the adjustment batches, for their browser test:
//   krvweb_adjustbatches FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (PASSWORD) and two adjustment
// batches, 1 "Monday count" and 2 "Tuesday count", each with one unposted removal from
// MAIN/A1, serves on 127.0.0.1 at a free port, prints "URL http://..." and runs until its
// standard input closes.
#include <cstdint>

#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "tests/support/fixture_web_host.h"
#include "transactions/browse_in_adjust_new.h"

namespace {

bool addBatch(std::uint16_t id, const char* description, const char* item, const char* quantity) {
    if (AccessINBatch.Open() != krv::Level::Benign) return false;
    AccessINBatch.PrimeRecord();
    INB.BatchID = id;
    INB.SortID = id;
    INB.Description = description;
    bool added = AccessINBatch.Insert() == krv::Level::Benign;
    AccessINBatch.Close();
    if (!added || AccessINTicket.Open() != krv::Level::Benign) return false;
    AccessINTicket.PrimeRecord();
    INT.BatchID = id;
    INT.UserID = "ADM";
    INT.Description = description;
    added = AccessINTicket.Insert() == krv::Level::Benign;
    const std::uint32_t ticket = INT.TicketID;
    AccessINTicket.Close();
    if (!added || AccessINTkDet.Open() != krv::Level::Benign) return false;
    AccessINTkDet.PrimeRecord();
    INTD.TicketID = ticket;
    INTD.Type = "Remove";
    INTD.ItemID = item;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.Account = "5000";
    INTD.ValueType = "GL Account";
    INTD.Quantity = krv::Decimal::fromText(quantity);
    INTD.ExtQuantity = INTD.Quantity;
    added = AccessINTkDet.Insert() == krv::Level::Benign;
    AccessINTkDet.Close();
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveDemoCompany(
        "krvweb_adjustbatches", argc, argv, {"ADM"},
        [] { return addBatch(1, "Monday count", "PVC-050", "4") && addBatch(2, "Tuesday count", "CU-075", "3"); },
        {{"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches", [] { BrowseINAdjustNew(); }}});
}
