/*
 * Rebuilds USEDSERIALID from stored rows: walks every unposted ticket by INTicket's Posted key,
 * gathers the nonzero serial ids of its own lines and of each of its assemblies' components from
 * INTkDet, then replaces the queue's rows. The reads go through the shared buffers INT, INTD and
 * INAH, so their contents change. One ReadStatus runs through every read and stops the ticket loop
 * once it failed.
 */
#include "transactions/lines/unposted_serials.h"

#include <cstdint>
#include <set>
#include <vector>

#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv {
namespace {

// The serial ids of the lines whose `ownerField` (leading `key`) holds `owner`.
void addSerialsOf(const KeyRef& key, ULong INTkDetRecord::*ownerField, std::uint32_t owner,
                  std::set<std::uint32_t>& serials, ReadStatus& read) {
    // With only the owner set, positioning starts at that owner's first line; the loop ends at the
    // first row of another owner.
    INTkDet.clear();
    INTD.*ownerField = owner;
    if (!read.took(INTkDet.set(key))) return;
    while (read.took(INTkDet.next()) && INTD.*ownerField == owner)
        if (INTD.SerialID.get() != 0) serials.insert(static_cast<std::uint32_t>(INTD.SerialID.get()));
}

std::vector<std::uint32_t> unpostedTickets(ReadStatus& read) {
    std::vector<std::uint32_t> tickets;
    INTicket.clear();
    // Posted leads the key, so the scan starts at the unposted tickets and stops at the first
    // posted one.
    INT.Posted = 0;
    if (!read.took(INTicket.set(INTicketRecord::KeyPosted))) return tickets;
    while (read.took(INTicket.next()) && INT.Posted == 0) tickets.push_back(INT.TicketID);
    return tickets;
}

std::vector<std::uint32_t> assembliesOf(std::uint32_t ticket, ReadStatus& read) {
    std::vector<std::uint32_t> assemblies;
    INAsHd.clear();
    INAH.TicketID = ticket;
    if (!read.took(INAsHd.set(INAsHdRecord::KeyTicketID))) return assemblies;
    while (read.took(INAsHd.next()) && INAH.TicketID == ticket) assemblies.push_back(INAH.RecordID);
    return assemblies;
}

}  // namespace

// A set keeps each id once even when several lines or assemblies hold it, and hands them over in
// ascending order.
ReadStatus collectUnpostedSerials() {
    std::set<std::uint32_t> serials;
    ReadStatus read;
    if (read.took(openFiles({&INTicket, &INTkDet, &INAsHd}))) {
        for (std::uint32_t ticket : unpostedTickets(read)) {
            if (read.failed()) break;
            addSerialsOf(INTkDetRecord::KeyTicketID, &INTkDetRecord::TicketID, ticket, serials, read);
            for (std::uint32_t assembly : assembliesOf(ticket, read))
                addSerialsOf(INTkDetRecord::KeyAssemblyID, &INTkDetRecord::AssemblyID, assembly, serials, read);
        }
    }
    // Runs even after a failed read, leaving the ids gathered until then; inside the lock no other
    // user sees the queue half refilled.
    USEDSERIALID.locked([&](auto& queue) {
        queue.free();
        for (std::uint32_t serial : serials) queue.add(UsedSerialRow{serial});
    });
    return read;
}

}  // namespace krv
