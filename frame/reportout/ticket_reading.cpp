#include "frame/reportout/ticket_reading.h"

#include "records/in_as_hd.h"
#include "records/in_tk_det.h"

namespace krv {
namespace {

// Visits the rows of `file` from the key value the caller put in the buffer while `same` holds.
void forEachRow(File& file, const KeyRef& key, const std::function<bool()>& same, const std::function<void()>& visit) {
    if (file.set(key) != 0) return;
    while (file.next() == 0 && same()) visit();
}

}  // namespace

void forEachPlainLine(std::uint32_t ticketId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    forEachRow(
        INTkDet, INTkDetRecord::KeyTicketID, [=] { return INTD.TicketID == ticketId; }, visit);
}

void forEachAssembly(std::uint32_t ticketId, const std::function<void()>& visit) {
    INAsHd.clear();
    INAH.TicketID = ticketId;
    forEachRow(
        INAsHd, INAsHdRecord::KeyTicketID, [=] { return INAH.TicketID == ticketId; }, visit);
}

void forEachComponent(std::uint32_t assemblyId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.AssemblyID = assemblyId;
    forEachRow(
        INTkDet, INTkDetRecord::KeyAssemblyID, [=] { return INTD.AssemblyID == assemblyId; }, visit);
}

}  // namespace krv
