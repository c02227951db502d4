/*
 * Provides both adjustment windows with their shared list declaration and with the insert, change
 * and delete steps around the adjustment form UpdateINAdjust. The form is driven only through the
 * global request and response. Inserting adds a blank header before the form opens. After a
 * completed form, headerTakesForm writes the form's date and description inside one short write;
 * after a form that was given up, deleteHeader removes the header again. Read and add errors show
 * the thread's error text followed by the operation's name.
 */
#include "transactions/adjustments/adjustment_list_steps.h"

#include <optional>
#include <string>

#include "frame/activity_log.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/lines/write_failure.h"

namespace krv {
namespace {

// Shows nothing for code 0; otherwise shows the error text with the operation. True tells the
// caller to stop, because the person has already been told.
bool failed(int code, const char* operation) {
    if (code == 0) return false;
    ui::message(threadError().text + operation);
    return true;
}

// Reads the header into INT by its ticket id alone. False only after the failure has been shown.
bool fetchHeader(std::uint32_t ticketId) {
    INTicket.clear();
    INT.TicketID = ticketId;
    return !failed(INTicket.get(INTicketRecord::KeyTicketID), " Getting INTicket");
}

// The adjustment's one line into INTD; 35 when it has none.
int fetchLine(std::uint32_t ticketId) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    return INTkDet.get(INTkDetRecord::KeyTicketID);
}

// The form takes its request and gives back its answer only through the two globals, so the
// request byte is set immediately before the call and the response is read immediately after it.
Response runForm(Request request) {
    globalRequest() = toByte(request);
    UpdateINAdjust();
    return responseOf(globalResponse());
}

// The header as it was read takes the date and description the form left, unless another
// user has posted or changed it since.
bool headerTakesForm(std::uint32_t ticketId) {
    // The posted check runs first, so a posted ticket returns before anything is put. The header
    // is then read again so INT holds the stored row, and only the two form fields replace it. Any
    // non-zero code ends the lambda before the put.
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INAsHd}, [&] {
        if (int rc = refuseWhenPosted(ticketId)) return rc;
        if (int rc = adjustmentHeaderAsRead(ticketId)) return rc;
        INT.Date = TransactionDate;
        INT.Description = TransDescription;
        return INTicket.put();
    });
    // Failures inside the write are shown through showWriteFailure rather than failed(), with the
    // save as the operation named.
    if (code == 0) return true;
    showWriteFailure(" Saving INTicket");
    return false;
}

// Reserves the next ticket number, then adds an unposted header stamped with the user and today's
// date, which the form later overwrites. When the add fails, the reservation is cancelled again.
// False only after the failure has been shown.
bool newHeader(std::uint16_t batch) {
    INTicket.clear();
    if (failed(INTicket.reserve(), " AutoIncrementing INTicket")) return false;
    INT.BatchID = batch;
    INT.Posted = 0;
    INT.UserID = GLO.USERID;
    INT.Date = static_cast<std::int32_t>(clock().today());
    if (!failed(INTicket.add(), " Inserting INTicket")) return true;
    (void)INTicket.cancelReserve();
    return false;
}

// The header of a form given up goes. One another station removed meanwhile is gone already,
// which is nothing to do (the form told the person so when it refused their OK).
void deleteHeader(std::uint32_t ticketId) {
    INTicket.clear();
    INT.TicketID = ticketId;
    // unlessRowRead yields a value only when the read gave no row. failed shows only a non-zero
    // code, so a header that is already gone ends here silently whenever that value is 0.
    if (const std::optional<int> done = unlessRowRead(INTicket.get(INTicketRecord::KeyTicketID))) {
        failed(*done, " Getting INTicket");
        return;
    }
    failed(INTicket.remove(), " Deleting INTicket");
}

}  // namespace

// Each header is joined to its lines by ticket id, and the filter drops posted headers, so posting
// takes an adjustment off the list on the next reset.
form::ListPart adjustmentList(std::string useName) {
    return form::list(std::move(useName), RelateINTicket)
        .join(AccessINTkDet, INTkDetRecord::KeyTicketID, {"INT:TicketID"})
        .column(&INTicketRecord::Description, "Description", 120).resizable()
        .column(&INTicketRecord::Date, "Date", 45, "@d1b")
        .column(&INTkDetRecord::Type, "Type", 35)
        .column(&INTkDetRecord::ItemID, "Item ID", 60).resizable()
        .column(&INTkDetRecord::Quantity, "Quantity", 56, "@n-14.2b").aligned('R')
        .sort(INTicketRecord::KeyBatchID)
        .filter("INT:Posted = 0")
        .sortHeaders();
}

// The rights check and the file opening happen once for the whole run of forms. Nothing in this
// loop changes RepeatInsertFlag after it is set to 1, so only the form ends the loop by clearing
// it, or a header that fails to add.
void insertAdjustments(std::uint16_t batch, const std::function<void()>& added) {
    if (!changeAllowed(UserRight::Transactions, adjustmentFile)) return;
    if (openFiles({&INTicket, &INTkDet}) != 0) {
        ui::message(threadError().text + " Inserting INTicket");
        return;
    }
    RepeatInsertFlag = 1;
    while (RepeatInsertFlag != 0) {
        if (!newHeader(batch)) return;
        // The id is kept before the form runs, because the form reuses the INT buffer. Both the
        // save and the delete afterwards rely on this id.
        const std::uint32_t ticketId = INT.TicketID;
        if (runForm(Request::Insert) == Response::Completed) {
            headerTakesForm(ticketId);
            if (added) added();
        } else {
            deleteHeader(ticketId);
        }
    }
}

// The header and its line are read into INT and INTD so the form opens on them. Any failure in
// opening, reading or the form itself gives Cancelled.
Response changeAdjustment(std::uint32_t ticketId) {
    if (openFiles({&INTicket, &INTkDet}) != 0 || !fetchHeader(ticketId)) return Response::Cancelled;
    if (failed(fetchLine(ticketId), " Getting INTkDet")) return Response::Cancelled;
    if (runForm(Request::Change) != Response::Completed) return Response::Cancelled;
    return headerTakesForm(ticketId) ? Response::Completed : Response::Cancelled;
}

// The answer 1 is "&Yes". The header is read again only to keep its description for the activity
// log, since removing the ticket happens before the log is written. A non-zero removal returns
// Cancelled with nothing logged.
Response deleteAdjustment(std::uint32_t ticketId) {
    if (!changeAllowed(UserRight::Transactions, adjustmentFile)) return Response::Cancelled;
    if (ui::message("Are you sure you want to delete the highlighted adjustment?", "Confirm Delete",
                    ui::MessageIcon::Question, "&Yes|&No") != 1)
        return Response::Cancelled;
    if (openFiles({&INTicket, &INTkDet}) != 0 || !fetchHeader(ticketId)) return Response::Cancelled;
    const std::string description = INT.Description.clipped();
    if (removeWholeTicket(ticketId, TicketHeader::Remove) != 0) return Response::Cancelled;
    logUserActivity("IN Adjustments", "Deleted adjustment: " + description);
    return Response::Completed;
}

}  // namespace krv
