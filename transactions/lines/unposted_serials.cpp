#include "transactions/lines/unposted_serials.h"

#include <cstdint>
#include <set>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv {
namespace {

// The serial ids of the lines whose `ownerField` (leading `key`) holds `owner`.
void addSerialsOf(const KeyRef& key, ULong INTkDetRecord::*ownerField, std::uint32_t owner,
                  std::set<std::uint32_t>& serials) {
    INTkDet.clear();
    INTD.*ownerField = owner;
    if (INTkDet.set(key) != 0) return;
    while (INTkDet.next() == 0 && INTD.*ownerField == owner)
        if (INTD.SerialID.get() != 0) serials.insert(static_cast<std::uint32_t>(INTD.SerialID.get()));
}

std::vector<std::uint32_t> unpostedTickets() {
    std::vector<std::uint32_t> tickets;
    INTicket.clear();
    INT.Posted = 0;
    if (INTicket.set(INTicketRecord::KeyPosted) != 0) return tickets;
    while (INTicket.next() == 0 && INT.Posted == 0) tickets.push_back(INT.TicketID);
    return tickets;
}

std::vector<std::uint32_t> assembliesOf(std::uint32_t ticket) {
    std::vector<std::uint32_t> assemblies;
    INAsHd.clear();
    INAH.TicketID = ticket;
    if (INAsHd.set(INAsHdRecord::KeyTicketID) != 0) return assemblies;
    while (INAsHd.next() == 0 && INAH.TicketID == ticket) assemblies.push_back(INAH.RecordID);
    return assemblies;
}

}  // namespace

void collectUnpostedSerials() {
    std::set<std::uint32_t> serials;
    if (openFiles({&INTicket, &INTkDet, &INAsHd}) == 0) {
        for (std::uint32_t ticket : unpostedTickets()) {
            addSerialsOf(INTkDetRecord::KeyTicketID, &INTkDetRecord::TicketID, ticket, serials);
            for (std::uint32_t assembly : assembliesOf(ticket))
                addSerialsOf(INTkDetRecord::KeyAssemblyID, &INTkDetRecord::AssemblyID, assembly, serials);
        }
    }
    clearError();
    USEDSERIALID.locked([&](auto& queue) {
        queue.free();
        for (std::uint32_t serial : serials) queue.add(UsedSerialRow{serial});
    });
}

}  // namespace krv
