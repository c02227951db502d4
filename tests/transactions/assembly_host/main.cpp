// A web host serving the assembly form, for its browser test:
//   krvweb_assembly FOLDER PASSWORD
// makes the demo company in FOLDER/DEMO with the user ADM (with PASSWORD), adds the item
// PLUMB-KIT built from four PVC-050 and one GLUE-PVC (both kept at MAIN/A1), the batch 1
// "E2E builds" with one assembly ticket, serves on 127.0.0.1 at a free port, prints
// "URL http://..." and runs until its standard input closes. Its menu adds an assembly to
// the ticket and changes the ticket's first assembly, as the ticket form's list does.
#include "platform/classlib/levels.h"
#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "tests/support/fixture_web_host.h"
#include "tests/support/item_fields.h"
#include "transactions/tickets/update_in_as_hd.h"

namespace {

// On the thread that made the demo company, in its data folder.
bool addAssemblyTicket() {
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
    krv::test::fillItem(
        {.id = "PLUMB-KIT", .description = "Sink drain kit", .unit = "EA", .type = "A", .location = "MAIN", .area = "A2"});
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
    return krv::test::serveDemoCompany(
        "krvweb_assembly", argc, argv, {"ADM"}, [] { return addAssemblyTicket(); },
        {{"Pick Tickets", "AddAssembly", "Add an Assembly", [] { runAssemblyForm(krv::Request::Insert); }},
         {"Pick Tickets", "ChangeAssembly", "Change the First Assembly", [] { runAssemblyForm(krv::Request::Change); }}});
}
