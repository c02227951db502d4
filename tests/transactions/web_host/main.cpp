// A web host serving the ticket proof listing over a small company, for the browser test:
//   krvweb_ticketproof FOLDER PASSWORD
// makes company DEMO in FOLDER/DEMO with batch 1 tagged, holding the pick ticket T-100 (two
// lines) and the assembly ticket A-200 (one kit of two components), the user ADM (with
// PASSWORD) in FOLDER/users.ini, serves "Ticket Proof Listing" on 127.0.0.1 at a free port,
// prints "URL http://..." and runs until its standard input closes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_hooks.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/data/data_session.h"
#include "platform/suite/web/web_host.h"
#include "records/globals.h"
#include "records/records.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "transactions/print_in_ticket_proof.h"

namespace {

std::uint32_t addTicket(const char* type, const char* number, const char* description) {
    INTicket.clear();
    INT.BatchID = 1;
    INT.Type = type;
    INT.TicketNumber = number;
    INT.Description = description;
    INT.Date = krv::dateFromCivil(2026, 12, 14);
    return INTicket.add() == 0 ? INT.TicketID.get() : 0;
}

bool addLine(std::uint32_t ticket, std::uint32_t assembly, const char* type, const char* item, const char* quantity) {
    INTkDet.clear();
    INTD.TicketID = ticket;
    INTD.AssemblyID = assembly;
    INTD.Type = type;
    INTD.ItemID = item;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = type[0] == 'L' ? "YARD" : "";
    INTD.BinTo = type[0] == 'L' ? "B2" : "";
    INTD.Quantity = krv::Decimal::fromText(quantity);
    INTD.ExtQuantity = INTD.Quantity;
    return INTkDet.add() == 0;
}

bool addTickets(const std::string& dataPath) {
    krv::setDataFolder(dataPath);
    if (krv::openFiles({&INTicket, &INTkDet, &INAsHd}) != 0) return false;
    const std::uint32_t pick = addTicket("T", "T-100", "Shop restock");
    bool added = pick != 0 && addLine(pick, 0, "Location", "BOLT", "2.5") && addLine(pick, 0, "Job", "NUT", "3");
    const std::uint32_t build = addTicket("A", "A-200", "Build kits");
    INAsHd.clear();
    INAH.TicketID = build;
    INAH.ItemID = "KIT";
    INAH.Quantity = krv::Decimal(1);
    INAH.Location = "SHOP";
    INAH.Bin = "S1";
    added = added && build != 0 && INAsHd.add() == 0;
    added = added && addLine(0, INAH.RecordID, "", "BOLT", "4") && addLine(0, INAH.RecordID, "", "NUT", "6");
    krv::closeSessionConnections();
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: krvweb_ticketproof FOLDER PASSWORD\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string dataPath = (folder / "DEMO").string();
    std::filesystem::create_directories(dataPath);
    if (!krv::createCompanyDatabase(dataPath)) {
        std::fprintf(stderr, "krvweb_ticketproof: cannot make the company in %s\n", dataPath.c_str());
        return 1;
    }
    KRVIN_LibraryLoad();
    KRVIN_ThreadStart();
    KRVIN_INIT(nullptr, nullptr);
    if (!addTickets(dataPath)) {
        std::fprintf(stderr, "krvweb_ticketproof: cannot add the tickets\n");
        return 1;
    }
    GLO.TAGQUE.add(TagQueueRow{1});  // the batch the batch browse would have tagged

    const krv::web::HostSettings settings = krv::test::fixtureHostSettings(folder);
    krv::web::UserStore users(settings.usersFile);
    std::string error;
    if (!users.add({"ADM", "DEMO", dataPath}, argv[2], &error)) {
        std::fprintf(stderr, "krvweb_ticketproof: %s\n", error.c_str());
        return 1;
    }
    std::vector<krv::web::MenuEntry> menu{
        {"Reports", "PrintINTicketProof", "Ticket Proof Listing", PrintINTicketProof}};
    krv::web::WebHost host(settings, std::move(menu), krv::test::linkedModuleSessionHooks());
    const int status = krv::test::serveUntilInputEnds(host, "krvweb_ticketproof");
    KRVIN_KILL();
    KRVIN_ThreadEnd();
    KRVIN_LibraryUnload();
    return status;
}
