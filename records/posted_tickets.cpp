#include "records/posted_tickets.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/row_reading.h"
#include "records/short_write.h"
#include "records/write_refusal.h"

namespace krv {
namespace {

// Buffers of their own, so that a check leaves the forms' INT and INAH and the rows they read
// last (which their writes rewrite) as they were.
thread_local INTicketRecord checkedTicket;
thread_local File ticketCheck(&INTicketRecord::declaration, &checkedTicket);
thread_local INAsHdRecord checkedAssembly;
thread_local File assemblyCheck(&INAsHdRecord::declaration, &checkedAssembly);

}  // namespace

int ticketPosted(std::uint32_t ticketId, bool& posted) {
    posted = false;
    if (ticketId == 0) return 0;
    if (int code = openFiles({&ticketCheck})) return code;
    return examineRow(ticketCheck, checkedTicket, INTicketRecord::KeyTicketID, [&] { checkedTicket.TicketID = ticketId; },
                      [&](const INTicketRecord& ticket) {
                          posted = ticket.Posted != 0;
                          return 0;
                      });
}

int linePosted(const INTkDetRecord& line, bool& posted) {
    posted = false;
    if (line.AssemblyID == 0u) return ticketPosted(line.TicketID, posted);
    if (int code = openFiles({&assemblyCheck})) return code;
    std::uint32_t ticketId = 0;
    const std::uint32_t assembly = line.AssemblyID;
    if (int code = examineRow(assemblyCheck, checkedAssembly, INAsHdRecord::KeyRecordID,
                              [&] { checkedAssembly.RecordID = assembly; },
                              [&](const INAsHdRecord& header) {
                                  ticketId = header.TicketID;
                                  return 0;
                              }))
        return code;
    return ticketPosted(ticketId, posted);
}

namespace {

int refusePosted(int code, bool posted) {
    if (code || !posted) return code;
    return refuseWrite("Already Posted",
                       "This ticket has been posted by another user since it was opened.  What is posted cannot be "
                       "changed, so nothing was saved.");
}

}  // namespace

int refuseWhenPosted(std::uint32_t ticketId) {
    bool posted = false;
    const int code = ticketPosted(ticketId, posted);
    return refusePosted(code, posted);
}

int refuseWhenLinePosted(const INTkDetRecord& line) {
    bool posted = false;
    const int code = linePosted(line, posted);
    return refusePosted(code, posted);
}

int refuseDeletedLine() {
    return refuseWrite("Line Deleted",
                       "This line has been deleted by another user since it was opened; nothing was saved.  The "
                       "ticket shows its lines as they are now.");
}

}  // namespace krv
