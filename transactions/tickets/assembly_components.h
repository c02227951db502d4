#pragma once
// The component lines of one assembly on an assembly ticket (INTkDet rows whose AssemblyID is
// the header's RecordID): made from the bill of the item to build, rescaled with the number
// built, and removed with the assembly. Every line commits its extended quantity at its source
// while unposted, so each of these changes moves the commitments with the lines, in one short
// write: a failure changes nothing and shows the runtime's error text and the operation.
//
//   INAH = header;                                     // the assembly, as the form has it
//   if (!hasComponents(INAH.RecordID)) generateComponents(INAH);
#include <cstdint>
#include <vector>

#include "records/in_as_hd.h"

namespace krv {

// The DetailIDs of the assembly's lines, in KeyAssemblyID order.
std::vector<std::uint32_t> componentLineIds(std::uint32_t assemblyId);
bool hasComponents(std::uint32_t assemblyId);

// One line per bill row of `assembly`'s item at the member's default source: a serial-tracked
// member as as many lines of one piece as whole pieces the assembly needs, any other member
// as one line of its quantity per assembly, extended by the number built. The runtime code.
int generateComponents(const INAsHdRecord& assembly);

// Every line's extended quantity follows `assembly`'s quantity, its commitment with it.
int rescaleComponents(const INAsHdRecord& assembly);

// Every line goes through removeTicketLine (hold, commitment and used serial with it).
int removeComponents(std::uint32_t assemblyId);

// The lines, then the header itself; its ticket's status follows (ticket_status.h).
int removeAssembly(std::uint32_t assemblyId);

}  // namespace krv
