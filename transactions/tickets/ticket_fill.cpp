#include "transactions/tickets/ticket_fill.h"

#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/vocabularies.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/ticket_status.h"
#include "transactions/tickets/assembly_components.h"
#include "transactions/tickets/assembly_marks.h"
#include "transactions/tickets/distribution_list.h"

namespace krv {
namespace {

std::vector<std::uint32_t> ticketLineIds(std::uint32_t ticketId) {
    std::vector<std::uint32_t> ids;
    if (openFiles({&INTkDet}) != 0) return ids;
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (INTkDet.set(INTkDetRecord::KeyTicketID) == 0)
        while (INTkDet.next() == 0 && INTD.TicketID == ticketId) ids.push_back(INTD.DetailID);
    clearError();
    return ids;
}

}  // namespace

int removeLinesOfOtherKind(std::uint32_t ticketId, bool assemblyTicket) {
    if (assemblyTicket) {
        for (std::uint32_t line : ticketLineIds(ticketId))
            if (int code = removeTicketLine(line)) return code;
        return 0;
    }
    for (std::uint32_t assembly : ticketAssemblies(ticketId))
        if (int code = removeComponents(assembly)) return code;
    return 0;
}

int storeFillMarks() {
    if (int code = refuseWhenPosted(INT.TicketID)) return code;
    const INTicketRecord ticket = INT;
    const LineFillCount fill =
        holds(ticket.Type, TicketType::Assembly) ? storeAssemblyMarks(ticket.TicketID) : storeLineMarks();
    INT = ticket;
    if (fill.code != 0) return fill.code;
    INT.Status = fillStatus(fill.filled, fill.total);
    return 0;
}

}  // namespace krv
