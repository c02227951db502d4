// A web host serving the assembly form, for its browser test:
//   krvweb_assembly FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (with PASSWORD), adds the item
// PLUMB-KIT built from four PVC-050 and one GLUE-PVC (both kept at MAIN/A1), the batch 1
// "E2E builds" with one assembly ticket, serves on 127.0.0.1 at a free port, prints
// "URL http://..." and runs until its standard input closes. Its menu adds an assembly to
// the ticket and changes the ticket's first assembly, as the ticket form's list does.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_hooks.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/data/data_session.h"
#include "platform/suite/host/demo_company.h"
#include "platform/suite/web/web_host.h"
#include "records/records.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "transactions/update_in_as_hd.h"

namespace {

bool addAssemblyTicket(const std::string& dataPath) {
    krv::setDataFolder(dataPath);
    if (krv::openFiles({&INMaster, &INAsmbly, &INBatch, &INTicket}) != 0) return false;
    bool added = true;
    for (const char* member : {"PVC-050", "GLUE-PVC"}) {
        INMaster.clear();
        INM.ItemID = member;
        added = added && INMaster.get(INMasterRecord::KeyItemID) == 0;
        INM.Location = "MAIN";
        INM.Bin = "A1";
        added = added && INMaster.put() == 0;
    }
    INMaster.clear();
    INM.ItemID = "PLUMB-KIT";
    INM.Description = "Sink drain kit";
    INM.Unit = "EA";
    INM.AssemblyType = "A";
    INM.Location = "MAIN";
    INM.Bin = "A2";
    INM.Active = 1;
    added = added && INMaster.add() == 0;
    for (const auto& [member, quantity] : {std::pair{"PVC-050", 4.0}, std::pair{"GLUE-PVC", 1.0}}) {
        INAsmbly.clear();
        INA.ItemID = "PLUMB-KIT";
        INA.MemberItemID = member;
        INA.Quantity = quantity;
        added = added && INAsmbly.add() == 0;
    }
    INBatch.clear();
    INB.Description = "E2E builds";
    added = added && INBatch.add() == 0;
    INTicket.clear();
    INT.BatchID = INB.BatchID;
    INT.Type = "A";
    added = added && INTicket.add() == 0;
    krv::closeSessionConnections();
    return added;
}

// The ticket's batch in INBatch and the ticket in INTicket, as the ticket form has them.
bool readTicket() {
    if (krv::openFiles({&INBatch, &INTicket, &INAsHd}) != 0) return false;
    INBatch.clear();
    INTicket.clear();
    return INBatch.set() == 0 && INBatch.next() == 0 && INTicket.set() == 0 && INTicket.next() == 0;
}

void runAssemblyForm(krv::Request request) {
    if (!readTicket()) return;
    INAsHd.clear();
    INAH.TicketID = INT.TicketID;
    if (request == krv::Request::Change) {
        if (INAsHd.set(INAsHdRecord::KeyTicketID) != 0 || INAsHd.next() != 0) return;
    }
    GLO.GLOBALREQUEST = krv::toByte(request);
    UpdateINAsHd();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: krvweb_assembly FOLDER PASSWORD\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string company = (folder / "DEMO").string();
    KRVIN_LibraryLoad();
    KRVIN_ThreadStart();
    KRVIN_INIT(nullptr, nullptr);
    krv::host::DemoSummary summary;
    if (!krv::host::createDemoCompany(company, summary) || !addAssemblyTicket(company)) {
        std::fprintf(stderr, "krvweb_assembly: the demo company cannot be written\n");
        return 1;
    }
    const krv::web::HostSettings settings = krv::test::fixtureHostSettings(folder);
    krv::web::UserStore users(settings.usersFile);
    std::string error;
    if (!users.add({"ADM", "DEMO", company}, argv[2], &error)) {
        std::fprintf(stderr, "krvweb_assembly: %s\n", error.c_str());
        return 1;
    }
    std::vector<krv::web::MenuEntry> menu = {
        {"Pick Tickets", "AddAssembly", "Add an Assembly", [] { runAssemblyForm(krv::Request::Insert); }},
        {"Pick Tickets", "ChangeAssembly", "Change the First Assembly", [] { runAssemblyForm(krv::Request::Change); }},
    };
    krv::web::WebHost host(settings, std::move(menu), krv::test::linkedModuleSessionHooks());
    const int status = krv::test::serveUntilInputEnds(host, "krvweb_assembly");
    KRVIN_KILL();
    KRVIN_LibraryUnload();
    return status;
}
