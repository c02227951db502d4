#pragma once
// The numbers of pick-ticket batches: which BatchIDs a batch may take, the display order of
// a new batch, and the unposted tickets that follow a batch when it is renumbered.
//
//   fillOtherBatchIds(INB.BatchID);                   // before the batch form changes a batch
//   std::string refusal = batchNumberRefusal(7, 3);   // blank: batch 3 may become 7
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/core/queue.h"

namespace krv {

struct BatchIdRow {
    std::uint16_t BatchID = 0;
};

// The BatchIDs of the other batches, filled by the batch browse before the batch form changes
// a batch; one queue for the whole session (it guards itself, see session_scope.h).
extern thread_local SharedQueue<BatchIdRow>& QBATCHID;

// Empties QBATCHID and fills it with every BatchID of INBatch but `except`, in file order.
void fillOtherBatchIds(std::uint16_t except);

// Why the batch numbered `current` (0: a new batch) cannot take `number`: 0 names no batch,
// 65534 holds the adjustments outside any batch, and a number another batch holds (in
// QBATCHID or in the file now) stays that batch's. Blank when it can.
std::string batchNumberRefusal(std::uint16_t number, std::uint16_t current);

// The SortID after the last batch's; none when the last batch holds the highest there is,
// so that a new batch never sorts first by wrapping round to 0.
std::optional<std::uint32_t> nextBatchSortId();

// Why no batch can be placed after the last one: `what` ("A new batch cannot be added") and
// the reason.
std::string noSortIdAfterLast(const std::string& what);

// The lowest number from 1 that no batch holds and that is not 65534 (0 when every one is held).
std::uint16_t firstFreeBatchId();

// Whether the batch has at least one unposted ticket.
bool hasUnpostedTickets(std::uint16_t batchId);

// Gives every unposted ticket of batch `from` the number `to`, inside the caller's short
// write over INTicket (records/short_write.h); the runtime code, the failing write's error
// left in place (" Saving INTicket").
int moveUnpostedTickets(std::uint16_t from, std::uint16_t to);

}  // namespace krv
