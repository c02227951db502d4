#pragma once
// The numbers of pick-ticket batches: which BatchIDs a batch may take, the display order of
// a new batch, and the unposted tickets that follow a batch when it is renumbered.
//
// Each read of the file tells a failed read from a row not there (read_status.h): what it
// answers after a failure is no answer, and the caller stops with the failure.
//
//   if (warnOfFailedRead(fillOtherBatchIds(INB.BatchID))) return;   // before the batch form changes a batch
//   ReadStatus read;
//   std::string refusal = batchNumberRefusal(7, 3, read);           // blank: batch 3 may become 7
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/core/queue.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

struct BatchIdRow {
    std::uint16_t BatchID = 0;
};

// The BatchIDs of the other batches, filled by the batch browse before the batch form changes
// a batch; one queue for the whole session (it guards itself, see session_scope.h).
extern thread_local SharedQueue<BatchIdRow>& QBATCHID;

// Empties QBATCHID and fills it with every BatchID of INBatch but `except`, in file order;
// after a failed read (returned) it stays empty.
ReadStatus fillOtherBatchIds(std::uint16_t except);

// Why the batch numbered `current` (0: a new batch) cannot take `number`: 0 names no batch,
// 65534 holds the adjustments outside any batch, and a number another batch holds (in
// QBATCHID or in the file now) stays that batch's. Blank when it can, or when the read of the
// file failed (kept in `read`).
std::string batchNumberRefusal(std::uint16_t number, std::uint16_t current, ReadStatus& read);

// The SortID after the last batch's; none when the last batch holds the highest there is,
// so that a new batch never sorts first by wrapping round to 0, and none when the read failed
// (kept in `read`).
std::optional<std::uint32_t> nextBatchSortId(ReadStatus& read);

// Why no batch can be placed after the last one: `what` ("A new batch cannot be added") and
// the reason.
std::string noSortIdAfterLast(const std::string& what);

// The lowest number from 1 that no batch holds and that is not 65534 (0 when every one is held,
// or when the read failed, kept in `read`).
std::uint16_t firstFreeBatchId(ReadStatus& read);

// Whether the batch has at least one unposted ticket; false when the read failed (kept in
// `read`), which answers nothing about the batch.
bool hasUnpostedTickets(std::uint16_t batchId, ReadStatus& read);

// Gives every unposted ticket of batch `from` the number `to`, inside the caller's short
// write over INTicket (records/short_write.h); the runtime code, the failing write's error
// left in place (" Saving INTicket"). A failed read moves none and is kept in `read`.
int moveUnpostedTickets(std::uint16_t from, std::uint16_t to, ReadStatus& read);

}  // namespace krv
