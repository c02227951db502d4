#pragma once
// Moving and copying pick tickets to another batch, all in one short write: a failure moves
// or copies nothing and shows the runtime's error text and the step. A ticket another user
// has posted since the list showed it (or since it was picked up for a later paste) is
// neither moved nor copied: the whole transfer is refused and the person told why.
//
//   transferTickets(TicketTransfer::Copy, {highlightedTicket}, targetBatch);
//
// A move gives each ticket the target batch and changes nothing else. A copy adds to the
// target batch a new ticket with every field of its source but its id and batch, a new copy
// of each of its plain lines and of its notes; assemblies and their components stay behind.
// A copied line commits its quantity at its source, as any new line does, and takes no
// serial number, so that no serial lot is picked by two lines.
#include <cstdint>
#include <vector>

namespace krv {

enum class TicketTransfer { Move, Copy };

// The runtime code; the ids of the copies (or of the tickets moved) in `placed` when given.
int transferTickets(TicketTransfer kind, const std::vector<std::uint32_t>& tickets, std::uint16_t targetBatch,
                    std::vector<std::uint32_t>* placed = nullptr);

}  // namespace krv
