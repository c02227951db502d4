#pragma once
// Reading a ticket's lines for printing: its plain lines, its assembly headers and each
// header's components, in key order, each row in its file's record buffer while it is
// visited. A read that fails ends the loop and its code is returned (0 when every row was
// read), so that a report can tell a failed read from a ticket without lines.
//
//     forEachAssembly(INT.TicketID, [] { forEachComponent(INAH.RecordID, printComponent); });
#include <cstdint>
#include <functional>

namespace krv {

// The plain lines of the ticket (INTD, in INTD:KeyTicketID order).
int forEachPlainLine(std::uint32_t ticketId, const std::function<void()>& visit);
// The assembly headers of the ticket (INAH, in INAH:KeyTicketID order).
int forEachAssembly(std::uint32_t ticketId, const std::function<void()>& visit);
// The component lines of an assembly header (INTD, in INTD:KeyAssemblyID order).
int forEachComponent(std::uint32_t assemblyId, const std::function<void()>& visit);

}  // namespace krv
