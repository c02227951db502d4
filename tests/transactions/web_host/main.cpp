// A web host serving the ticket proof listing over a small company, for the browser test:
//   krvweb_ticketproof FOLDER PASSWORD
// makes company DEMO in FOLDER/DEMO with batch 1, holding the pick ticket T-100 (two lines)
// and the assembly ticket A-200 (one kit of two components), tagged in each session, the user ADM (with
// PASSWORD) in FOLDER/users.ini, serves "Ticket Proof Listing" on 127.0.0.1 at a free port,
// prints "URL http://..." and runs until its standard input closes.
#include <cstdint>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/data/data_session.h"
#include "records/globals.h"
#include "records/records.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "transactions/tickets/print_in_ticket_proof.h"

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

bool addTickets() {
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

// The listing of batch 1, tagged in the user's session as the batch browse would tag it.
void printBatchOne() {
    GLO.TAGQUE.free();
    GLO.TAGQUE.add(TagQueueRow{1});
    PrintINTicketProof();
}

}  // namespace

int main(int argc, char** argv) {
    return krv::test::serveEmptyCompany("krvweb_ticketproof", argc, argv, {"ADM"}, addTickets,
                                        {{"Reports", "PrintINTicketProof", "Ticket Proof Listing", printBatchOne}});
}
