/*
 * Answers questions about batch numbers: whether a number may be taken, which SortID follows the
 * last batch, which BatchID is the first free one, and whether a batch still has unposted tickets.
 * It also renumbers those tickets. INBatch is read through readOwnBatches, while the INTicket
 * functions work in the shared INT buffer and overwrite it. Each function records a failed read in
 * a ReadStatus and turns it into an empty, zero or null answer. fillOtherBatchIds fills QBATCHID,
 * which batchNumberRefusal reads back when an existing batch is renumbered.
 */
#include "transactions/batches/batch_numbers.h"

#include <limits>
#include <vector>

#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_batch.h"
#include "records/in_ticket.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"

namespace krv {

// Each thread binds this reference once, to the queue that its session scope holds, so all threads
// of one session see the same rows.
thread_local SharedQueue<BatchIdRow>& QBATCHID = sessionScope().get<SharedQueue<BatchIdRow>>();

namespace {

// Reads INBatch through a buffer of its own, so that the caller's INB and its file position
// stay as they are.
template <class Read>
void readOwnBatches(Read read) {
    INBatchRecord own{};
    File batches(&INBatchRecord::declaration, &own);
    if (batches.open() == 0) {
        batches.clear();
        read(batches, own);
        (void)batches.close();
    }
    // When the open fails, the callback never runs and the caller keeps its starting value;
    // clearError runs either way, so no error from these reads is left behind.
    clearError();
}

bool listedInQueue(std::uint16_t number) {
    // A linear scan under the queue's own lock that stops at the first match.
    return QBATCHID.locked([&](auto& queue) {
        for (const BatchIdRow& row : queue.rows())
            if (row.BatchID == number) return true;
        return false;
    });
}

bool heldInFile(std::uint16_t number, ReadStatus& read) {
    bool held = false;
    readOwnBatches([&](File& batches, INBatchRecord& batch) {
        batch.BatchID = number;
        // took is true only when the keyed read found the row, so a missing row and a failed read
        // both leave held false; a failure stays in read.
        held = read.took(batches.get(INBatchRecord::KeyBatchID));
    });
    return held;
}

}  // namespace

ReadStatus fillOtherBatchIds(std::uint16_t except) {
    QBATCHID.free();
    ReadStatus read;
    readOwnBatches([&](File& batches, INBatchRecord& batch) {
        if (read.took(batches.set()))
            while (read.took(batches.next()))
                if (batch.BatchID != except) QBATCHID.add(BatchIdRow{batch.BatchID});
    });
    if (read.failed()) QBATCHID.free();  // never a part of the numbers for all of them
    return read;
}

std::string batchNumberRefusal(std::uint16_t number, std::uint16_t current, ReadStatus& read) {
    if (number == 0) return "Please enter a Batch ID; 0 names no batch.";
    if (number == adjustmentBatchID)
        return "Batch ID 65534 is kept for adjustments outside any batch; please choose another number.";
    // Keeping its own number needs no read, so this test comes before the queue or the file:
    // current 3 asking for 3 gets a blank answer.
    if (number == current) return {};
    // For a new batch (current 0) the queue is skipped and only the file is read; a number found
    // in the queue never reaches the file read.
    if ((current != 0 && listedInQueue(number)) || heldInFile(number, read))
        return "Batch ID " + std::to_string(number) + " is already used by another batch.";
    return {};
}

std::optional<std::uint32_t> nextBatchSortId(ReadStatus& read) {
    std::optional<std::uint32_t> next = 1;
    readOwnBatches([&](File& batches, INBatchRecord& batch) {
        // Reading backward from the start of the SortID key gives the batch with the highest
        // SortID; an empty file stops here with next still 1.
        if (!read.took(batches.setToStart(INBatchRecord::KeySortID)) || !read.took(batches.previous())) return;
        const std::uint32_t last = batch.SortID;
        // A last SortID of 41 gives 42; the maximum gives none rather than wrapping round to 0.
        next = last == std::numeric_limits<std::uint32_t>::max() ? std::nullopt : std::optional(last + 1);
    });
    return read.failed() ? std::nullopt : next;
}

std::string noSortIdAfterLast(const std::string& what) {
    return what + ": the last batch of the list holds the highest display order number there is (" +
           std::to_string(std::numeric_limits<std::uint32_t>::max()) + ").";
}

std::uint16_t firstFreeBatchId(ReadStatus& read) {
    std::uint32_t candidate = 1;
    readOwnBatches([&](File& batches, INBatchRecord& batch) {
        if (!read.took(batches.setToStart(INBatchRecord::KeyBatchID))) return;
        // Walks BatchIDs in ascending order, bumping candidate past each one it meets and past
        // adjustmentBatchID; the first row above candidate marks a gap. With ids 1, 2 and 4,
        // candidate goes 1, 2, 3, and row 4 ends the walk, giving 3.
        while (read.took(batches.next()) && batch.BatchID <= candidate)
            if (batch.BatchID == candidate && ++candidate == adjustmentBatchID) ++candidate;
    });
    // candidate passes the uint16 range only when every number up to the top is held, so 0 then
    // means no free number.
    return read.failed() || candidate > std::numeric_limits<std::uint16_t>::max()
               ? 0
               : static_cast<std::uint16_t>(candidate);
}

bool hasUnpostedTickets(std::uint16_t batchId, ReadStatus& read) {
    // A failed open is recorded in read as a failed read and answers false.
    if (const int code = openFiles({&INTicket})) {
        (void)read.took(code);
        return false;
    }
    bool found = false;
    INTicket.clear();
    INT.BatchID = batchId;
    if (read.took(INTicket.set(INTicketRecord::KeyBatchID)))
        while (!found && read.took(INTicket.next()) && INT.BatchID == batchId) found = INT.Posted == 0;
    clearError();
    return found && !read.failed();
}

int moveUnpostedTickets(std::uint16_t from, std::uint16_t to, ReadStatus& read) {
    INTicket.clear();
    INT.Posted = 0;
    if (const int code = INTicket.set(INTicketRecord::KeyPosted)) {
        (void)read.took(code);
        return code;
    }
    std::vector<std::uint32_t> moving;
    while (read.took(INTicket.next()) && INT.Posted == 0)
        if (INT.BatchID == from) moving.push_back(INT.TicketID);
    if (read.failed()) return read.failure().code;  // none moved while some are not known
    clearError();
    for (std::uint32_t ticket : moving) {
        // The scan left INT holding other rows, so each ticket is fetched again by its TicketID
        // before its BatchID changes.
        INTicket.clear();
        INT.TicketID = ticket;
        if (const int code = INTicket.get(INTicketRecord::KeyTicketID)) {
            (void)read.took(code);
            return code;
        }
        INT.BatchID = to;
        // A failed put returns at once; tickets already put keep the new number, which is left to
        // the caller's short write.
        if (int code = INTicket.put()) return code;
    }
    return 0;
}

}  // namespace krv
