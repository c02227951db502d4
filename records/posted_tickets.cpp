/*
 * Answers whether a ticket, or the ticket a line belongs to, is stored and posted, and turns those
 * answers into the refusals a write returns. ticketState reads a ticket through a private buffer.
 * lineOwnerState first finds a component line's ticket through its assembly header, also
 * privately. The public checks pass read failures through as their code, refuse a posted ticket as
 * Already Posted and a missing one as deleted; only fetchUnpostedTicket reads into the form's INT.
 */
#include "records/posted_tickets.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/row_reading.h"
#include "records/short_write.h"
#include "records/write_refusal.h"

namespace krv {
namespace {

// Buffers of their own, so that a check leaves the forms' INT and INAH and the rows they read
// last (which their writes rewrite) as they were.
thread_local INTicketRecord checkedTicket;
thread_local File ticketCheck(&INTicketRecord::declaration, &checkedTicket);
thread_local INAsHdRecord checkedAssembly;
thread_local File assemblyCheck(&INAsHdRecord::declaration, &checkedAssembly);

// The state of the ticket a line belongs to: its own, or its assembly's for a component line.
struct LineOwner {
    std::uint32_t ticketId = 0;
    bool stored = false;  // the ticket (and the assembly of a component) is on file
    bool posted = false;
};

// Fills owner from the ticket's row: stored and posted stay false unless the row is read, and a
// failure to open the check file is returned before any read.
int ticketState(std::uint32_t ticketId, LineOwner& owner) {
    owner.ticketId = ticketId;
    if (int code = openFiles({&ticketCheck})) return code;
    return examineRow(
        ticketCheck, checkedTicket, INTicketRecord::KeyTicketID, [&] { checkedTicket.TicketID = ticketId; },
        [&](const INTicketRecord& ticket) {
            owner.stored = true;
            owner.posted = ticket.Posted != 0;
            return 0;
        });
}

int lineOwnerState(const INTkDetRecord& line, LineOwner& owner) {
    // Reset first, so a line under no ticket, or a failed read, reports neither stored nor posted.
    owner = {};
    // A line without an assembly uses its own TicketID; a TicketID of 0 means no ticket and
    // returns 0 with nothing read.
    if (line.AssemblyID == 0u) return line.TicketID == 0u ? 0 : ticketState(line.TicketID, owner);
    if (int code = openFiles({&assemblyCheck})) return code;
    std::uint32_t ticketId = 0;
    const std::uint32_t assembly = line.AssemblyID;
    if (int code = examineRow(assemblyCheck, checkedAssembly, INAsHdRecord::KeyRecordID,
                              [&] { checkedAssembly.RecordID = assembly; },
                              [&](const INAsHdRecord& header) {
                                  ticketId = header.TicketID;
                                  return 0;
                              }))
        return code;
    // A component takes its ticket from the assembly header; a header whose TicketID is 0 leaves
    // the line under no ticket.
    return ticketId == 0u ? 0 : ticketState(ticketId, owner);
}

// Whether the line's ticket (or assembly) is the new one this thread's form has numbered and
// not stored yet: its lines are saved before it.
bool ownerBeingEntered(const INTkDetRecord& line, const LineOwner& owner) {
    // Reads the form's own INAH and INT, not the check buffers: a reserved but unstored number
    // there that matches the line's owner marks the owner as being entered.
    if (line.AssemblyID != 0u && INAsHd.hasReservation() && INAH.RecordID == line.AssemblyID) return true;
    return owner.ticketId != 0u && INTicket.hasReservation() && INT.TicketID == owner.ticketId;
}

}  // namespace

int ticketPosted(std::uint32_t ticketId, bool& posted) {
    LineOwner owner;
    const int code = ticketId == 0u ? 0 : ticketState(ticketId, owner);
    posted = owner.posted;
    return code;
}

int ticketStored(std::uint32_t ticketId, bool& stored) {
    LineOwner owner;
    const int code = ticketId == 0u ? 0 : ticketState(ticketId, owner);
    stored = owner.stored;
    return code;
}

namespace {

int refuseDeletedTicket() {
    return refuseRemovedRecord(ticketDeletedTitle,
                               "This ticket has been deleted by another user since it was opened; nothing was saved.");
}

}  // namespace

int refuseWhenTicketRemoved(std::uint32_t ticketId) {
    bool stored = false;
    if (int code = ticketStored(ticketId, stored)) return code;
    return stored ? 0 : refuseDeletedTicket();
}

int linePosted(const INTkDetRecord& line, bool& posted) {
    LineOwner owner;
    const int code = lineOwnerState(line, owner);
    posted = owner.posted;
    return code;
}

namespace {

int refusePosted(int code, bool posted) {
    // A read failure passes through unchanged and an unposted ticket gives 0; only a posted one
    // becomes the refusal.
    if (code || !posted) return code;
    return refuseWrite("Already Posted",
                       "This ticket has been posted by another user since it was opened.  What is posted cannot be "
                       "changed, so nothing was saved.");
}

}  // namespace

int refuseWhenPosted(std::uint32_t ticketId) {
    bool posted = false;
    const int code = ticketPosted(ticketId, posted);
    return refusePosted(code, posted);
}

int fetchUnpostedTicket(std::uint32_t ticketId) {
    // INT is cleared before the key is set; a failed get returns its code before Posted is looked
    // at.
    INTicket.clear();
    INT.TicketID = ticketId;
    if (int code = INTicket.get(INTicketRecord::KeyTicketID)) return code;
    return refusePosted(0, INT.Posted != 0);
}

int refuseWhenLinePosted(const INTkDetRecord& line) {
    bool posted = false;
    const int code = linePosted(line, posted);
    return refusePosted(code, posted);
}

int refuseUnlessTicketOpen(const INTkDetRecord& line) {
    LineOwner owner;
    if (int code = lineOwnerState(line, owner)) return code;
    // Example: a component of assembly 7 whose header names ticket 12, with ticket 12 not on file
    // but reserved in the form's INT, reaches refusePosted with posted false and returns 0.
    // Without that reservation it gets the deleted refusal.
    if (owner.stored || ownerBeingEntered(line, owner)) return refusePosted(0, owner.posted);
    return refuseDeletedTicket();
}

int refuseDeletedLine() {
    return refuseRemovedRecord("Line Deleted",
                               "This line has been deleted by another user since it was opened; nothing was saved.  "
                               "The ticket shows its lines as they are now.");
}

int refuseChangedLine() { return refuseChangedRecord("line"); }

}  // namespace krv
