#pragma once
// A pick ticket's INT.Status tells how much of it is filled: its lines' marks for a pick
// ticket, its assemblies' for an assembly ticket. Whatever changes those (a line added or
// removed, an assembly removed, OK storing the marks) sets the status again in the same write,
// so the batch's ticket list never shows a ticket as more or less filled than its lines are.
//
//   inWriteTransaction({&INTkDet, &INTicket}, [&] {
//       if (int rc = INTkDet.remove()) return rc;
//       return followTicketStatus(ticketId);
//   });
#include <cstdint>

namespace krv {

// INT.Status for `filled` of `total`: 3 when all are filled (also when there is none), 2 when
// some are, 1 when none is.
std::uint8_t fillStatus(int filled, int total);

// Sets the stored status of the pick or assembly ticket `ticketId` from its stored lines or
// assemblies, inside the caller's short write (records/short_write.h). An adjustment, a posted
// ticket or one not stored yet is left alone. When INT holds that ticket, its status follows
// too, and the ticket's row stays the one INTicket read last, so that the ticket form's own
// save still finds the row as it read it. The runtime code.
[[nodiscard]] int followTicketStatus(std::uint32_t ticketId);

}  // namespace krv
