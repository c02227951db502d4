/*
 * Carries out the pre-save steps of OK for a ticket: first the lines that do not fit its kind are
 * removed, then the fill marks are stored and INT.Status is derived from them. Each step stops at
 * the first failing removal or write and returns its code. Reads that fail are gathered in the
 * caller's ReadStatus, and the return value then comes from raiseFailure.
 */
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

// The ids are gathered before any removal starts, so removing lines never disturbs this key walk.
// The walk stops at the end of the file or at the first line of another ticket.
std::vector<std::uint32_t> ticketLineIds(std::uint32_t ticketId, ReadStatus& read) {
    std::vector<std::uint32_t> ids;
    if (!read.took(openFiles({&INTkDet}))) return ids;
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (read.took(INTkDet.set(INTkDetRecord::KeyTicketID)))
        while (read.took(INTkDet.next()) && INTD.TicketID == ticketId) ids.push_back(INTD.DetailID);
    clearError();
    return ids;
}

}  // namespace

// For an assembly ticket every detail line of the ticket goes. For a pick ticket only the
// component lines of each of its assemblies go.
int removeLinesOfOtherKind(std::uint32_t ticketId, bool assemblyTicket, ReadStatus& read) {
    if (assemblyTicket) {
        const std::vector<std::uint32_t> lines = ticketLineIds(ticketId, read);
        if (read.failed()) return read.raiseFailure();
        for (std::uint32_t line : lines)
            if (int code = removeTicketLine(line)) return code;
        return 0;
    }
    const std::vector<std::uint32_t> assemblies = ticketAssemblies(ticketId, read);
    if (read.failed()) return read.raiseFailure();
    for (std::uint32_t assembly : assemblies)
        if (int code = removeComponents(assembly, read)) return code;
    return 0;
}

int storeFillMarks(ReadStatus& read) {
    if (int code = refuseWhenPosted(INT.TicketID)) return code;
    // The header is copied and put back around storing the marks, because that step may reuse the
    // INT buffer. The status is then set on the restored header, and only when the marks were
    // stored.
    const INTicketRecord ticket = INT;
    const LineFillCount fill =
        holds(ticket.Type, TicketType::Assembly) ? storeAssemblyMarks(ticket.TicketID) : storeLineMarks();
    INT = ticket;
    read.add(fill.read);
    if (fill.code != 0) return fill.code;
    INT.Status = fillStatus(fill.filled, fill.total);
    return 0;
}

}  // namespace krv
