// A web host serving the pick-ticket batches to two users at once, for their browser test:
//   krvweb_twosessions FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the users ADM and BOB (PASSWORD, both with every
// right) and two pick-ticket batches, 1 "Monday run" holding ticket T-100 and 2 "Tuesday run"
// holding ticket T-200, each with one unposted line from MAIN/A1 to the truck, tagged as filled; serves on
// 127.0.0.1 at a free port, prints "URL http://..." and runs until its standard input closes.
#include "suite/user_record.h"
#include "tests/support/fixture_web_host.h"
#include "tests/transactions/host_batches.h"
#include "transactions/batches/browse_in_batch.h"

namespace {

krv::test::HostBatch pickRun(std::uint16_t id, const char* description, const char* ticket, const char* item) {
    return {.id = id,
            .description = description,
            .ticketType = "T",
            .ticketNumber = ticket,
            .lineType = "Location",
            .item = item,
            .quantity = "2",
            .locationTo = "TRUCK1",
            .binTo = "BED",
            .filled = true};
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveDemoCompany(
        "krvweb_twosessions", argc, argv, {"ADM", "BOB"},
        [] {
            return krv::suite::keepUserRecord("BOB", {.items = true, .locations = true}) &&
                   krv::test::addHostBatch(pickRun(1, "Monday run", "T-100", "PVC-050")) &&
                   krv::test::addHostBatch(pickRun(2, "Tuesday run", "T-200", "CU-075"));
        },
        {{"Pick Tickets", "BrowseINBatch", "Inventory Pick Tickets", [] { BrowseINBatch(); }}});
}
