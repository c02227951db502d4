// A web host serving the adjustment batches, for their browser test:
//   krvweb_adjustbatches FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (PASSWORD) and two adjustment
// batches, 1 "Monday count" and 2 "Tuesday count", each with one unposted removal from
// MAIN/A1, serves on 127.0.0.1 at a free port, prints "URL http://..." and runs until its
// standard input closes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_hooks.h"
#include "platform/classlib/levels.h"
#include "platform/suite/host/demo_company.h"
#include "platform/suite/web/web_host.h"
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: krvweb_adjustbatches FOLDER PASSWORD\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string company = (folder / "DEMO").string();
    KRVIN_LibraryLoad();
    KRVIN_ThreadStart();
    KRVIN_INIT(nullptr, nullptr);
    krv::host::DemoSummary summary;
    if (!krv::host::createDemoCompany(company, summary) || !addBatch(1, "Monday count", "PVC-050", "4") ||
        !addBatch(2, "Tuesday count", "CU-075", "3")) {
        std::fprintf(stderr, "krvweb_adjustbatches: the company cannot be written\n");
        return 1;
    }
    const krv::web::HostSettings settings = krv::test::fixtureHostSettings(folder);
    krv::web::UserStore users(settings.usersFile);
    std::string error;
    if (!users.add({"ADM", "DEMO", company}, argv[2], &error)) {
        std::fprintf(stderr, "krvweb_adjustbatches: %s\n", error.c_str());
        return 1;
    }
    std::vector<krv::web::MenuEntry> menu = {
        {"Adjustments", "BrowseINAdjustNew", "Inventory Adjustments in Batches", [] { BrowseINAdjustNew(); }},
    };
    krv::web::WebHost host(settings, std::move(menu), krv::test::linkedModuleSessionHooks());
    const int status = krv::test::serveUntilInputEnds(host, "krvweb_adjustbatches");
    KRVIN_KILL();
    KRVIN_LibraryUnload();
    return status;
}
