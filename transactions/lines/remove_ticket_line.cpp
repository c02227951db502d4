/*
 * Removes one ticket line inside a single write transaction: it rereads the line, releases its
 * serial lot hold, reverses its commitment, deletes it and updates the ticket status. Only after
 * the write commits is its serial dropped from the used list. removedOnDeleteRequest runs that
 * removal for a delete request without opening a window.
 */
#include "transactions/lines/remove_ticket_line.h"

#include <cstring>
#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_item.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/ticket_status.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/lines/write_failure.h"

namespace krv {

int removeTicketLine(std::uint32_t detailId, const INTkDetRecord* asRead) {
    std::string operation = " Deleting INTkDet";
    std::int32_t serialId = 0;
    const int code = inWriteTransaction({&INTkDet, &INPurch, &INItem, &INTicket, &INAsHd}, [&] {
        INTkDet.clear();
        INTD.DetailID = detailId;
        // A line already gone ends the write here with the code unlessRowRead gives, so removing
        // it twice is not an error.
        if (std::optional<int> done = unlessRowRead(INTkDet.get(INTkDetRecord::KeyDetailID))) return *done;
        const INTkDetRecord line = INTD;
        if (int rc = refuseWhenLinePosted(line)) return rc;
        // The stored line must match the caller's copy byte for byte; any difference ends the
        // write with recordChanged before anything is released.
        if (asRead && std::memcmp(&line, asRead, sizeof line) != 0) {
            setError(errors::recordChanged, "INTkDet");
            return errors::recordChanged;
        }
        // operation names each step just before it runs, so a failure is reported with the step
        // that failed.
        operation = " Saving INPurch";
        if (int rc = releaseSerialLot(line.ItemID.clipped(), detailId, line.SerialID, holdLetter(lineKind(line))))
            return rc;
        operation = " Saving INItem";
        if (int rc = reverseCommitment(line)) return rc;
        operation = " Deleting INTkDet";
        // The serial is kept outside the transaction so it is dropped only after the write has
        // committed.
        serialId = line.SerialID;
        if (int rc = INTkDet.remove()) return rc;
        operation = " Saving INTicket";
        return line.AssemblyID == 0u ? followTicketStatus(line.TicketID) : 0;
    });
    // A failed or refused write returns here, so the serial stays noted as used.
    if (code != 0) {
        showWriteFailure(operation);
        return code;
    }
    dropSerialUsed(static_cast<std::uint32_t>(serialId));
    return 0;
}

bool removedOnDeleteRequest() {
    // Any other request leaves the globals untouched and returns false, so the form goes on to
    // open its window.
    if (requestOf(globalRequest()) != Request::Delete) return false;
    globalRequest() = 0;
    globalResponse() = toByte(removeTicketLine(INTD.DetailID) == 0 ? Response::Completed : Response::Cancelled);
    return true;
}

}  // namespace krv
