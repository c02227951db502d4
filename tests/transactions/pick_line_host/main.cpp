// A web host serving the pick-ticket line form, for its browser test:
//   krvweb_pickline FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with a pick-ticket batch holding one ticket and the
// user ADM with PASSWORD, serves on 127.0.0.1 at a free port, prints "URL http://..." and
// runs until its standard input closes. Its menu adds a line to the ticket and changes the
// ticket's first line, as the ticket form's line list does.
#include <cstdint>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/web/web_host.h"
#include "records/globals.h"
#include "records/in_batch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "transactions/tickets/update_in_tk_det.h"

namespace {

constexpr std::uint16_t batchId = 1;
std::uint32_t ticketId = 0;   // the ticket added beside the demo company's posted history

bool addBatchAndTicket() {
    if (krv::openFiles({&INBatch, &INTicket}) != 0) return false;
    INBatch.clear();
    INB.BatchID = batchId;
    INB.Description = "Truck restock";
    INTicket.clear();
    INT.BatchID = batchId;
    INT.Type = "T";
    INT.Description = "Restock truck 1";
    INT.DefaultLocFrom = "MAIN";
    if (INBatch.add() != 0 || INTicket.add() != 0) return false;
    ticketId = INT.TicketID;
    return true;
}

// The ticket and its batch in their buffers and, to change, the ticket's first line.
bool primeTicket(krv::Request request) {
    if (krv::openFiles({&INBatch, &INTicket, &INTkDet}) != 0) return false;
    INTicket.clear();
    INT.TicketID = ticketId;
    if (INTicket.get(INTicketRecord::KeyTicketID) != 0) return false;
    INBatch.clear();
    INB.BatchID = INT.BatchID;
    if (INBatch.get(INBatchRecord::KeyBatchID) != 0) return false;
    if (request != krv::Request::Change) return true;
    INTkDet.clear();
    INTD.TicketID = INT.TicketID;
    return INTkDet.set(INTkDetRecord::KeyTicketID) == 0 && INTkDet.next() == 0 && INTD.TicketID == INT.TicketID;
}

void runPickLine(krv::Request request) {
    if (!primeTicket(request)) return;
    GLO.GLOBALREQUEST = krv::toByte(request);
    UpdateINTkDet();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<krv::web::MenuEntry> menu = {
        {"Pick Tickets", "AddPickLine", "Add a Pick Ticket Line", [] { runPickLine(krv::Request::Insert); }},
        {"Pick Tickets", "ChangePickLine", "Change the First Line", [] { runPickLine(krv::Request::Change); }},
    };
    return krv::test::serveDemoCompany("krvweb_pickline", argc, argv, {"ADM"}, addBatchAndTicket, std::move(menu));
}
