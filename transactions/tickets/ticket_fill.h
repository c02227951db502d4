#pragma once
// What the ticket form's OK does to a pick ticket or an assembly ticket before the header is
// stored, inside OK's write transaction: the lines that do not belong to the ticket's kind
// go, each through removeTicketLine; the fill marks are stored and INT.Status follows them.
//
//   if (int code = removeLinesOfOtherKind(INT.TicketID, holds(INT.Type, TicketType::Assembly))) return code;
//   if (int code = storeFillMarks()) return code;     // INT.Status set
#include <cstdint>

namespace krv {

// An assembly ticket loses its own lines, a pick ticket the component lines of its
// assemblies. The runtime code (the failing removal has shown its message).
int removeLinesOfOtherKind(std::uint32_t ticketId, bool assemblyTicket);

// The marks of the ticket in INT, of its assemblies (an assembly ticket) or of its lines,
// stored; INT.Status set from how many are filled. Refused when another user has posted the
// ticket or deleted a line the form shows (records/write_refusal.h). The runtime code of a
// failed read or write.
int storeFillMarks();

}  // namespace krv
