#include "transactions/adjustments/adjustment_batch_steps.h"

#include <string>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_as_hd.h"
#include "records/in_item.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/notes.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/lines/write_failure.h"

namespace krv {
namespace {

int reported(int code, const std::string& operation) {
    if (code != 0) showWriteFailure(operation);
    return code;
}

std::vector<INTkDetRecord> linesOf(std::uint32_t ticketId) {
    std::vector<INTkDetRecord> lines;
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (INTkDet.set(INTkDetRecord::KeyTicketID) != 0) return lines;
    while (INTkDet.next() == 0 && INTD.TicketID == ticketId) lines.push_back(INTD);
    clearError();
    return lines;
}

}  // namespace

int moveAdjustment(std::uint32_t ticketId, std::uint16_t batchId) {
    std::string operation = " Getting INTicket";
    const int code = inWriteTransaction({&INTicket}, [&] {
        if (int rc = fetchUnpostedTicket(ticketId)) return rc;
        INT.BatchID = batchId;
        operation = " Saving INTicket";
        return INTicket.put();
    });
    return reported(code, operation);
}

int copyAdjustment(std::uint32_t ticketId, std::uint16_t batchId) {
    std::string operation = " Getting INTicket";
    const int code = inWriteTransaction({&INTicket, &INTkDet}, [&] {
        if (int rc = fetchUnpostedTicket(ticketId)) return rc;
        const std::vector<INTkDetRecord> lines = linesOf(ticketId);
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
    return reported(code, operation);
}

int emptyBatch(std::uint16_t batchId) {
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INAsHd, &Notes, &INPurch, &INItem}, [&] {
        std::vector<std::uint32_t> unposted;
        INTicket.clear();
        INT.BatchID = batchId;
        if (int rc = INTicket.set(INTicketRecord::KeyBatchID)) return rc;
        while (INTicket.next() == 0 && INT.BatchID == batchId)
            if (INT.Posted == 0) unposted.push_back(INT.TicketID);
        clearError();
        for (std::uint32_t ticket : unposted)
            if (int rc = removeWholeTicket(ticket, TicketHeader::Remove)) return rc;
        return 0;
    });
    return code;   // the removal shows its own failure
}

}  // namespace krv
