// A web host serving the adjustment batches, for their browser test:
//   krvweb_adjustbatches FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (PASSWORD) and two adjustment
// batches, 1 "Monday count" and 2 "Tuesday count", each with one unposted removal from
// MAIN/A1, serves on 127.0.0.1 at a free port, prints "URL http://..." and runs until its
// standard input closes.
#include "tests/support/fixture_web_host.h"
#include "tests/transactions/host_batches.h"
#include "transactions/adjustments/browse_in_adjust_new.h"

namespace {

krv::test::HostBatch removal(std::uint16_t id, const char* description, const char* item, const char* quantity) {
    return {.id = id, .description = description, .lineType = "Remove", .item = item, .quantity = quantity,
            .account = "5000", .valueType = "GL Account"};
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveDemoCompany(
        "krvweb_adjustbatches", argc, argv, {"ADM"},
        [] {
            return krv::test::addHostBatch(removal(1, "Monday count", "PVC-050", "4")) &&
                   krv::test::addHostBatch(removal(2, "Tuesday count", "CU-075", "3"));
        },
        {{"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches", [] { BrowseINAdjustNew(); }}});
}
