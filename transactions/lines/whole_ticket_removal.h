#pragma once
// Removing a ticket whole: every line and every assembly component through removeTicketLine
// (commitment taken off its source, the hold of its own letter released, serial id dropped),
// the ticket's assembly headers and notes, and, when asked, the header itself; all in one
// write transaction, so a failure removes nothing. Every delete of a ticket (an adjustment, a
// pick ticket, a batch's contents, a cancelled new ticket) goes through it.
#include <cstdint>

namespace krv {

enum class TicketHeader { Keep, Remove };

// The runtime code; a ticket already gone is nothing to do (0), one another user has posted
// is refused (records/posted_tickets.h) and keeps everything. On failure the runtime's
// error text and the failing step are shown, as removeTicketLine shows its own.
int removeWholeTicket(std::uint32_t ticketId, TicketHeader header);

}  // namespace krv
