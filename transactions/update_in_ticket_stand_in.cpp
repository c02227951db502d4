// Stands in for the ticket form until it is built: saves the header the batch browse primed
// (insert), keeps the one it highlighted (change) or deletes it (delete), without a window.
#include "transactions/update_in_ticket.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_ticket.h"
#include "records/short_write.h"

namespace krv {

thread_local std::uint8_t TicketAddedFlag = 0;

}  // namespace krv

void UpdateINTicket() {
    using namespace krv;
    const Request request = requestOf(globalRequest());
    globalRequest() = 0;
    int code = openFiles({&INTicket});
    if (code == 0 && request == Request::Insert) code = INTicket.add();
    if (code == 0 && request == Request::Delete) {
        code = INTicket.get(INTicketRecord::KeyTicketID);
        if (code == 0) code = INTicket.remove();
    }
    if (code != 0) ui::message(threadError().text + " Saving INTicket");
    if (code == 0 && request == Request::Insert) TicketAddedFlag = 1;
    globalResponse() = toByte(code == 0 && request != Request::View ? Response::Completed : Response::Cancelled);
}
