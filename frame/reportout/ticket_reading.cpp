/*
 * Walks a ticket's rows through one loop. Each public function clears its file's buffer, puts the
 * id in the key field, and hands forEachRow a test that the id still matches. forEachPlainLine and
 * forEachComponent share INTkDet and its INTD buffer.
 */
#include "frame/reportout/ticket_reading.h"

#include "records/in_as_hd.h"
#include "records/in_tk_det.h"

namespace krv {
namespace {

// Visits the rows of `file` from the key value the caller put in the buffer while `same` holds.
ReadStatus forEachRow(File& file, const KeyRef& key, const std::function<bool()>& same,
                      const std::function<void()>& visit) {
    ReadStatus status;
    if (!status.took(file.set(key))) return status;
    while (status.took(file.next()) && same()) visit();
    return status;
}

}  // namespace

ReadStatus forEachPlainLine(std::uint32_t ticketId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    return forEachRow(
        INTkDet, INTkDetRecord::KeyTicketID, [=] { return INTD.TicketID == ticketId; }, visit);
}

ReadStatus forEachAssembly(std::uint32_t ticketId, const std::function<void()>& visit) {
    INAsHd.clear();
    INAH.TicketID = ticketId;
    return forEachRow(
        INAsHd, INAsHdRecord::KeyTicketID, [=] { return INAH.TicketID == ticketId; }, visit);
}

ReadStatus forEachComponent(std::uint32_t assemblyId, const std::function<void()>& visit) {
    INTkDet.clear();
    INTD.AssemblyID = assemblyId;
    return forEachRow(
        INTkDet, INTkDetRecord::KeyAssemblyID, [=] { return INTD.AssemblyID == assemblyId; }, visit);
}

}  // namespace krv
