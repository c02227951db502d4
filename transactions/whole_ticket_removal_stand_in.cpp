// Stands in for the whole-ticket removal until it is built: the ticket's lines through the
// line removal and then, when asked, its header, in one write transaction.
#include "transactions/whole_ticket_removal.h"

#include <string>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_item.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/remove_ticket_line.h"

namespace krv {

int removeWholeTicket(std::uint32_t ticketId, TicketHeader header) {
    bool lineShown = false;
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INPurch, &INItem}, [&] {
        std::vector<std::uint32_t> lines;
        INTkDet.clear();
        INTD.TicketID = ticketId;
        if (int rc = INTkDet.set(INTkDetRecord::KeyTicketID)) return rc;
        while (INTkDet.next() == 0 && INTD.TicketID == ticketId) lines.push_back(INTD.DetailID);
        clearError();
        for (std::uint32_t line : lines) {
            if (int rc = removeTicketLine(line)) {
                lineShown = true;
                return rc;
            }
        }
        if (header == TicketHeader::Keep) return 0;
        INTicket.clear();
        INT.TicketID = ticketId;
        if (int rc = INTicket.get(INTicketRecord::KeyTicketID)) return rc == errors::recordNotFound ? 0 : rc;
        return INTicket.remove();
    });
    if (code != 0 && !lineShown) ui::message(threadError().text + " Deleting INTicket");
    return code;
}

}  // namespace krv
