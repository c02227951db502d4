#include "transactions/lines/ticket_status.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// Buffers of their own, so that the forms' INT, INTD and INAH and the rows their files read
// last stay as they were.
thread_local INTicketRecord followedTicket;
thread_local File ticketStatus(&INTicketRecord::declaration, &followedTicket);
thread_local INTkDetRecord countedLine;
thread_local File lineCount(&INTkDetRecord::declaration, &countedLine);
thread_local INAsHdRecord countedAssembly;
thread_local File assemblyCount(&INAsHdRecord::declaration, &countedAssembly);

struct FillCount {
    int filled = 0;
    int total = 0;
};

// The rows of `file` whose `owner` field (leading `key`) is `ticketId`, and how many of them
// are marked filled; a read that fails is kept in `read`.
template <class R, class Mark>
FillCount countFilled(File& file, R& buffer, const KeyRef& key, ULong R::*owner, Mark R::*filled,
                      std::uint32_t ticketId, ReadStatus& read) {
    FillCount count;
    file.clear();
    buffer.*owner = ticketId;
    if (read.took(file.set(key)))
        while (read.took(file.next()) && buffer.*owner == ticketId) {
            ++count.total;
            if (buffer.*filled != 0u) ++count.filled;
        }
    return count;
}

// The ticket form holding the ticket reads it again at its new revision, keeping what the user
// typed: its own line changes must not make its save meet "Record Changed By Another Station".
int rebaseHeldTicket(std::uint8_t status) {
    INTicketRecord shown = INT;
    if (int code = INTicket.get(INTicketRecord::KeyTicketID)) {
        INT = shown;
        return code;
    }
    shown.Status = status;
    INT = shown;
    return 0;
}

}  // namespace

std::uint8_t fillStatus(int filled, int total) {
    if (filled >= total) return 3;
    return filled > 0 ? 2 : 1;
}

int followTicketStatus(std::uint32_t ticketId) {
    if (ticketId == 0) return 0;
    if (int code = openFiles({&ticketStatus, &lineCount, &assemblyCount})) return code;
    ticketStatus.clear();
    followedTicket.TicketID = ticketId;
    if (int found = ticketStatus.get(INTicketRecord::KeyTicketID)) {
        if (found != errors::recordNotFound) return found;
        clearError();
        return 0;  // a new ticket: its form's OK sets the status
    }
    const bool assemblyTicket = holds(followedTicket.Type, TicketType::Assembly);
    if (followedTicket.Posted != 0 || !(assemblyTicket || holds(followedTicket.Type, TicketType::Pick))) return 0;
    ReadStatus read;
    const FillCount count = assemblyTicket
                                ? countFilled(assemblyCount, countedAssembly, INAsHdRecord::KeyTicketID,
                                              &INAsHdRecord::TicketID, &INAsHdRecord::Filled, ticketId, read)
                                : countFilled(lineCount, countedLine, INTkDetRecord::KeyTicketID,
                                              &INTkDetRecord::TicketID, &INTkDetRecord::Filled, ticketId, read);
    if (read.failed()) {
        setThreadError(read.failure());  // no status from a part of the lines
        return read.failure().code;
    }
    clearError();
    const std::uint8_t status = fillStatus(count.filled, count.total);
    if (followedTicket.Status == status) return 0;
    const bool heldByForm = INT.TicketID == ticketId && INTicket.isOpen() && INTicket.rowReadUnchanged();
    followedTicket.Status = status;
    if (int code = ticketStatus.put()) return code;
    return heldByForm ? rebaseHeldTicket(status) : 0;
}

}  // namespace krv
