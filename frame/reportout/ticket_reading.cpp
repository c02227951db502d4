#include "frame/reportout/ticket_reading.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_tk_det.h"

namespace krv {
namespace {

// Visits the rows of `file` from the key value the caller put in the buffer while `same` holds.
int forEachRow(File& file, const KeyRef& key, const std::function<bool()>& same, const std::function<void()>& visit) {
    if (const int code = file.set(key)) return code;
    for (;;) {
        const int code = file.next();
        if (code == errors::recordNotAvailable) return 0;
        if (code != 0) return code;
        if (!same()) return 0;
        visit();
    }
}

}  // namespace

int forEachPlainLine(std::uint32_t ticketId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    return forEachRow(
        INTkDet, INTkDetRecord::KeyTicketID, [=] { return INTD.TicketID == ticketId; }, visit);
}

int forEachAssembly(std::uint32_t ticketId, const std::function<void()>& visit) {
    INAsHd.clear();
    INAH.TicketID = ticketId;
    return forEachRow(
        INAsHd, INAsHdRecord::KeyTicketID, [=] { return INAH.TicketID == ticketId; }, visit);
}

int forEachComponent(std::uint32_t assemblyId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.AssemblyID = assemblyId;
    return forEachRow(
        INTkDet, INTkDetRecord::KeyAssemblyID, [=] { return INTD.AssemblyID == assemblyId; }, visit);
}

}  // namespace krv
