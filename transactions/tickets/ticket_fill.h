#pragma once
// What the ticket form's OK does to a pick ticket or an assembly ticket before the header is
// stored, inside OK's write transaction: the lines that do not belong to the ticket's kind
// go, each through removeTicketLine; the fill marks are stored and INT.Status follows them.
//
//   ReadStatus read;   // told by OK once the write is given up
//   if (int code = removeLinesOfOtherKind(INT.TicketID, holds(INT.Type, TicketType::Assembly), read)) return code;
//   if (int code = storeFillMarks(read)) return code;     // INT.Status set
#include <cstdint>

#include "platform/runtime/data/read_status.h"

namespace krv {

// An assembly ticket loses its own lines, a pick ticket the component lines of its
// assemblies. The runtime code (the failing removal has shown its message); lines or
// assemblies that cannot be read remove none, and the read is kept in `read` for OK to tell.
int removeLinesOfOtherKind(std::uint32_t ticketId, bool assemblyTicket, ReadStatus& read);

// The marks of the ticket in INT, of its assemblies (an assembly ticket) or of its lines,
// stored; INT.Status set from how many are filled. Refused when another user has posted the
// ticket or deleted a line the form shows (records/write_refusal.h). The runtime code of a
// failed read or write; lines or assemblies that cannot be read store nothing, and the read
// is kept in `read` for OK to tell.
int storeFillMarks(ReadStatus& read);

}  // namespace krv
