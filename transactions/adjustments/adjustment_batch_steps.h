#pragma once
// What the adjustment batch window does to the tickets of its batches, each step in one
// short write so that a failure leaves every ticket as it was (the runtime's error text and
// the operation are shown; a read that fails, the record retrieval warning naming its file
// and the driver's reason).
//
//   moveAdjustment(ticketId, 12);            // a drop on batch 12
//   emptyBatch(12, BatchRow::Keep);          // its unposted tickets go, posted ones stay
#include <cstdint>

namespace krv {

// The adjustment's header joins `batchId`; one another user has posted since it was listed
// is refused (records/posted_tickets.h) and stays where it was.
int moveAdjustment(std::uint32_t ticketId, std::uint16_t batchId);

// A copy of the adjustment in `batchId`: a new header and a copy of each of its lines. A
// copied line holds no serial number (the original keeps its lot and serial); the copy asks
// for its own when it is changed. An adjustment another user has posted since it was listed
// is refused as a move is: no copy is made.
int copyAdjustment(std::uint32_t ticketId, std::uint16_t batchId);

enum class BatchRow { Keep, Remove };

// Removes every unposted ticket of `batchId` whole (pick tickets with their assemblies,
// notes, commitments and holds as adjustments with their holds); posted tickets stay. With
// BatchRow::Remove the batch itself goes in the same write (one already gone is nothing to do).
int emptyBatch(std::uint16_t batchId, BatchRow row);

}  // namespace krv
