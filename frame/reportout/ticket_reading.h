#pragma once
// Reading a ticket's lines for printing: its plain lines, its assembly headers and each
// header's components, in key order, each row in its file's record buffer while it is
// visited. A read that fails ends the loop and is answered in the read status, so that a
// report tells a failed read from a ticket without lines and stops rather than print the
// rows read so far as the whole ticket.
//
//     ReadStatus read = forEachAssembly(INT.TicketID, [&] {
//         read.add(forEachComponent(INAH.RecordID, printComponent));
//     });
#include <cstdint>
#include <functional>

#include "platform/runtime/data/read_status.h"

namespace krv {

// The plain lines of the ticket (INTD, in INTD:KeyTicketID order).
ReadStatus forEachPlainLine(std::uint32_t ticketId, const std::function<void()>& visit);
// The assembly headers of the ticket (INAH, in INAH:KeyTicketID order).
ReadStatus forEachAssembly(std::uint32_t ticketId, const std::function<void()>& visit);
// The component lines of an assembly header (INTD, in INTD:KeyAssemblyID order).
ReadStatus forEachComponent(std::uint32_t assemblyId, const std::function<void()>& visit);

}  // namespace krv
