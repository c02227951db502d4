#pragma once
// A posted ticket is closed: every write of a ticket's header or lines checks, inside its own
// short write, that the ticket is still unposted, since another user may have posted it
// after the form read it. The checks read through buffers of their own: INT, INAH and the
// rows their files read last stay as they were.
#include <cstdint>

#include "records/in_tk_det.h"

namespace krv {

// Whether the ticket `ticketId` is posted (a ticket not stored is not); the code of a failed
// read.
[[nodiscard]] int ticketPosted(std::uint32_t ticketId, bool& posted);

// Whether the ticket a line belongs to is posted: its own, or its assembly's for a component
// line (a component whose assembly is gone is under no posted ticket).
[[nodiscard]] int linePosted(const INTkDetRecord& line, bool& posted);

// 0 while the ticket `ticketId` is unposted or not stored yet (a new ticket's lines are
// saved before its header); else the refusal (records/write_refusal.h) or the read's code.
[[nodiscard]] int refuseWhenPosted(std::uint32_t ticketId);

// Reads the ticket `ticketId` into INT, inside the caller's short write, to move or copy it to
// another batch: its read's code, or the refusal when another user has posted it since the
// list showed it (nothing of it may then move or be copied).
[[nodiscard]] int fetchUnpostedTicket(std::uint32_t ticketId);

// Whether the ticket `ticketId` is on file; the code of a failed read.
[[nodiscard]] int ticketStored(std::uint32_t ticketId, bool& stored);

// 0 while the ticket `ticketId` is on file; else the refusal of a ticket another user deleted
// since the form read it (titled ticketDeletedTitle), or the read's code.
[[nodiscard]] int refuseWhenTicketRemoved(std::uint32_t ticketId);

inline constexpr const char* ticketDeletedTitle = "Ticket Deleted";

// The same for the ticket a line belongs to (linePosted).
[[nodiscard]] int refuseWhenLinePosted(const INTkDetRecord& line);

// 0 while the ticket a line belongs to (its assembly's for a component) is stored and
// unposted, or is the new ticket or assembly this thread's form has numbered and not stored
// yet; else the refusal of a line whose ticket another user posted or deleted, or the read's
// code. A line is never stored under a ticket that is gone.
[[nodiscard]] int refuseUnlessTicketOpen(const INTkDetRecord& line);

// The refusal of a write to a line another user deleted since the form read it.
[[nodiscard]] int refuseDeletedLine();

// The refusal of a write to a line another user changed since the form read it.
[[nodiscard]] int refuseChangedLine();

}  // namespace krv
