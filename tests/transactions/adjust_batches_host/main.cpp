// A web host serving the adjustment batches, for their browser test:
//   krvweb_adjustbatches FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (PASSWORD) and two adjustment
// batches, 1 "Monday count" and 2 "Tuesday count", each with one unposted removal from
// MAIN/A1, and on job J-1001 the cost code 100L and the inactive 900L, serves on 127.0.0.1 at a free port, prints "URL http://..." and runs until its
// standard input closes.
#include <tuple>

#include "records/file_managers.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "tests/transactions/host_batches.h"
#include "transactions/adjustments/browse_in_adjust_new.h"

namespace {

krv::test::HostBatch removal(std::uint16_t id, const char* description, const char* item, const char* quantity) {
    return {.id = id, .description = description, .lineType = "Remove", .item = item, .quantity = quantity,
            .account = "5000", .valueType = "GL Account"};
}

bool addCostCodes() {
    if (krv::openFiles({&JCCost}) != 0) return false;
    for (auto [code, description, inactive] : {std::tuple{"100L", "Framing labour", 0}, std::tuple{"900L", "Retired work", 1}}) {
        JCCost.clear();
        JCC.JobID = "J-1001";
        JCC.CostCode = code;
        JCC.Description = description;
        JCC.Inactive = static_cast<unsigned>(inactive);
        if (JCCost.add() != 0) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveDemoCompany(
        "krvweb_adjustbatches", argc, argv, {"ADM"},
        [] {
            return krv::test::addHostBatch(removal(1, "Monday count", "PVC-050", "4")) &&
                   krv::test::addHostBatch(removal(2, "Tuesday count", "CU-075", "3")) && addCostCodes();
        },
        {{"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches", [] { BrowseINAdjustNew(); }}});
}
