// A web host serving both batch windows and the adjustments outside batches, for the browser
// test of tags kept per window:
//   krvweb_tagwindows FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (PASSWORD) and two batches: 1
// "Monday count" holding one unposted removal of PVC-050 from MAIN/A1, and 2 "Monday run"
// holding pick ticket T-100 with one line of CU-075 from MAIN/A1 to the truck, tagged as
// filled; serves on 127.0.0.1 at a free port, prints "URL http://..." and runs until its
// standard input closes.
#include "tests/support/fixture_web_host.h"
#include "tests/transactions/host_batches.h"
#include "transactions/adjustments/browse_in_adjust.h"
#include "transactions/adjustments/browse_in_adjust_new.h"
#include "transactions/batches/browse_in_batch.h"

int main(int argc, char** argv) {
    return krv::test::serveDemoCompany(
        "krvweb_tagwindows", argc, argv, {"ADM"},
        [] {
            return krv::test::addHostBatch({.id = 1,
                                            .description = "Monday count",
                                            .lineType = "Remove",
                                            .item = "PVC-050",
                                            .quantity = "4",
                                            .account = "5000",
                                            .valueType = "GL Account"}) &&
                   krv::test::addHostBatch({.id = 2,
                                            .description = "Monday run",
                                            .ticketType = "T",
                                            .ticketNumber = "T-100",
                                            .lineType = "Location",
                                            .item = "CU-075",
                                            .quantity = "2",
                                            .locationTo = "TRUCK1",
                                            .binTo = "BED",
                                            .filled = true});
        },
        {{"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches", [] { BrowseINAdjustNew(); }},
         {"Adjustments", "BrowseINAdjust", "Inventory Adjustments", [] { BrowseINAdjust(); }},
         {"Pick Tickets", "BrowseINBatch", "Inventory Pick Tickets", [] { BrowseINBatch(); }}});
}
