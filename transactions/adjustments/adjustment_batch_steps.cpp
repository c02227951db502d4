#include "transactions/adjustments/adjustment_batch_steps.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_batch.h"
#include "records/in_item.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/notes.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/write_refusal.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/lines/write_failure.h"

namespace krv {
namespace {

// Tells the person of a step that failed: a read that failed by the record retrieval warning,
// any other failure as a failed write of `operation` (nothing when `operation` is blank: the
// step showed its own).
int reported(int code, const std::string& operation, const ReadStatus& read) {
    if (code != 0 && !warnOfFailedRead(read) && !operation.empty()) showWriteFailure(operation);
    return code;
}

// Reads the adjustment to move or copy into INT (fetchUnpostedTicket); a read that failed is
// kept in `read`. A refusal or a ticket gone is no failed read.
int fetchListedTicket(std::uint32_t ticketId, ReadStatus& read) {
    const int code = fetchUnpostedTicket(ticketId);
    if (code != 0 && !writeRefused()) (void)read.took(code);
    return code;
}

// The lines of the ticket; a read that failed is kept in `read` (the lines are not all there).
std::vector<INTkDetRecord> linesOf(std::uint32_t ticketId, ReadStatus& read) {
    std::vector<INTkDetRecord> lines;
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (read.took(INTkDet.set(INTkDetRecord::KeyTicketID)))
        while (read.took(INTkDet.next()) && INTD.TicketID == ticketId) lines.push_back(INTD);
    clearError();
    return lines;
}

// The unposted tickets of `batchId`; a read that failed is kept in `read`.
std::vector<std::uint32_t> unpostedTickets(std::uint16_t batchId, ReadStatus& read) {
    std::vector<std::uint32_t> unposted;
    INTicket.clear();
    INT.BatchID = batchId;
    if (read.took(INTicket.set(INTicketRecord::KeyBatchID)))
        while (read.took(INTicket.next()) && INT.BatchID == batchId)
            if (INT.Posted == 0) unposted.push_back(INT.TicketID);
    clearError();
    return unposted;
}

}  // namespace

int moveAdjustment(std::uint32_t ticketId, std::uint16_t batchId) {
    std::string operation = " Getting INTicket";
    ReadStatus read;
    const int code = inWriteTransaction({&INTicket}, [&] {
        read = {};
        if (int rc = fetchListedTicket(ticketId, read)) return rc;
        INT.BatchID = batchId;
        operation = " Saving INTicket";
        return INTicket.put();
    });
    return reported(code, operation, read);
}

int copyAdjustment(std::uint32_t ticketId, std::uint16_t batchId) {
    std::string operation = " Getting INTicket";
    ReadStatus read;
    const int code = inWriteTransaction({&INTicket, &INTkDet}, [&] {
        read = {};
        if (int rc = fetchListedTicket(ticketId, read)) return rc;
        const std::vector<INTkDetRecord> lines = linesOf(ticketId, read);
        if (read.failed()) return read.raiseFailure();  // no copy without every line
        INT.TicketID = 0;
        INT.BatchID = batchId;
        operation = " Inserting INTicket";
        if (int rc = INTicket.add()) return rc;
        operation = " Inserting INTkDet";
        for (const INTkDetRecord& line : lines) {
            INTD = line;
            INTD.TicketID = INT.TicketID;
            INTD.DetailID = 0;
            INTD.SerialID = 0;
            if (int rc = INTkDet.add()) return rc;
        }
        return 0;
    });
    return reported(code, operation, read);
}

int emptyBatch(std::uint16_t batchId, BatchRow row) {
    std::string operation;  // blank while a ticket's removal shows its own failure
    ReadStatus read;
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INAsHd, &Notes, &INPurch, &INItem, &INBatch}, [&] {
        read = {};
        operation.clear();
        const std::vector<std::uint32_t> unposted = unpostedTickets(batchId, read);
        if (read.failed()) return read.raiseFailure();  // a batch is never emptied in part
        for (std::uint32_t ticket : unposted)
            if (int rc = removeWholeTicket(ticket, TicketHeader::Remove)) return rc;
        if (row == BatchRow::Keep) return 0;
        INBatch.clear();
        INB.BatchID = batchId;
        if (!read.took(INBatch.get(INBatchRecord::KeyBatchID))) return read.failed() ? read.raiseFailure() : 0;
        operation = " Deleting INBatch";
        return INBatch.remove();
    });
    return reported(code, operation, read);
}

}  // namespace krv
