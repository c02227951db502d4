#pragma once
// The component lines of one assembly on an assembly ticket (INTkDet rows whose AssemblyID is
// the header's RecordID): made from the bill of the item to build, rescaled with the number
// built, and removed with the assembly. Every line commits its extended quantity at its source
// while unposted, so each of these changes moves the commitments with the lines, in one short
// write: a failure changes nothing and shows the runtime's error text and the operation. A
// read that fails stops the change before anything is written.
//
//   INAH = header;                                     // the assembly, as the form has it
//   ReadStatus read;
//   if (componentLineIds(INAH.RecordID, read).empty() && !warnOfFailedRead(read)) generateComponents(INAH);
#include <cstdint>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "records/in_as_hd.h"

namespace krv {

// The DetailIDs of the assembly's lines, in KeyAssemblyID order; a read that fails ends them
// and is kept in `read`.
std::vector<std::uint32_t> componentLineIds(std::uint32_t assemblyId, ReadStatus& read);

// One line per bill row of `assembly`'s item at the member's default source: a serial-tracked
// member as as many lines of one piece as whole pieces the assembly needs, any other member
// as one line of its quantity per assembly, extended by the number built. A bill or a member
// that cannot be read writes no line and shows the record retrieval warning. The runtime code.
int generateComponents(const INAsHdRecord& assembly);

// Every line's extended quantity follows `assembly`'s quantity, its commitment with it; lines
// that cannot be read change nothing and show the record retrieval warning.
int rescaleComponents(const INAsHdRecord& assembly);

// Every line goes through removeTicketLine (hold, commitment and used serial with it). Lines
// that cannot be read remove none: the read is kept in `read` for the caller to tell, and its
// code returned.
int removeComponents(std::uint32_t assemblyId, ReadStatus& read);

// The lines, then the header itself; its ticket's status follows (ticket_status.h). Lines that
// cannot be read remove nothing: the read is kept in `read` for the caller to tell.
int removeAssembly(std::uint32_t assemblyId, ReadStatus& read);

}  // namespace krv
