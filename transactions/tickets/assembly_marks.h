#pragma once
// The "Tag as Filled" marks of an assembly ticket's assemblies while its form is open: the
// INAH.RecordIDs marked, ascending, one set per session. The form loads them from the stored
// INAH.Filled when it opens, the user changes them in memory, and OK stores them; closing the
// form empties them.
//
//   if (warnOfFailedRead(loadAssemblyMarks(INT.TicketID))) ...   // no marks
//   toggleAssemblyMark(INAH.RecordID);
//   LineFillCount assemblies = storeAssemblyMarks(INT.TicketID);   // inside OK's write
#include <cstdint>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/tickets/distribution_list.h"

namespace krv {

bool assemblyMarked(std::uint32_t assemblyId);
void toggleAssemblyMark(std::uint32_t assemblyId);
void markAssemblies(const std::vector<std::uint32_t>& assemblyIds);    // Tag All: adds them
void reverseAssemblyMarks(const std::vector<std::uint32_t>& shown);    // the shown ones not marked, only
void clearAssemblyMarks();

// The ticket's assemblies in INAH.KeyTicketID order, those the show mode lets through; a read
// that fails ends them and is kept in `read`.
std::vector<std::uint32_t> ticketAssemblies(std::uint32_t ticketId, ReadStatus& read, ShowTags shown = ShowTags::All);

// The marks become those of the ticket's assemblies whose INAH.Filled is 1; none when a read
// fails, which is returned for the caller to tell.
ReadStatus loadAssemblyMarks(std::uint32_t ticketId);

// Each assembly of the ticket gets INAH.Filled 1 when marked and 0 when not, written only when
// it changes. Runs inside the caller's write transaction; `filled` counts the marked ones. A
// list of the assemblies that cannot be read stores nothing (`read` and `code` tell it).
LineFillCount storeAssemblyMarks(std::uint32_t ticketId);

// Whether the assemblies list shows the assembly in the show mode: the marked ones, the
// others, or all.
bool assemblyShown(ShowTags shown, std::uint32_t assemblyId);

}  // namespace krv
