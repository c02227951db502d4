/*
 * Keeps the marked assemblies of the pick ticket form as a sorted, thread-local list of RecordIDs,
 * searched with binary_search and kept sorted by ordered inserts. loadAssemblyMarks fills it from
 * headers whose Filled is 1, the toggles change it in memory only, and storeAssemblyMarks writes
 * it back into Filled. assemblyShown and ticketAssemblies filter by the ShowTags choice.
 */
#include "transactions/tickets/assembly_marks.h"

#include <algorithm>

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/short_write.h"

namespace krv {
namespace {

std::vector<std::uint32_t>& marks() {
    // Each thread has its own list; it stays sorted and free of duplicates for the searches.
    thread_local std::vector<std::uint32_t> marked;
    return marked;
}

}  // namespace

bool assemblyMarked(std::uint32_t assemblyId) {
    return std::binary_search(marks().begin(), marks().end(), assemblyId);
}

void toggleAssemblyMark(std::uint32_t assemblyId) {
    std::vector<std::uint32_t>& marked = marks();
    // With marks {3, 8}, toggling 5 inserts it before 8, giving {3, 5, 8}; toggling 8 erases it.
    const auto at = std::lower_bound(marked.begin(), marked.end(), assemblyId);
    if (at != marked.end() && *at == assemblyId) marked.erase(at);
    else marked.insert(at, assemblyId);
}

// Only unmarked ids are toggled, so ones already marked stay marked.
void markAssemblies(const std::vector<std::uint32_t>& assemblyIds) {
    for (std::uint32_t id : assemblyIds)
        if (!assemblyMarked(id)) toggleAssemblyMark(id);
}

// Shown {2, 4, 6} with 4 marked becomes marks {2, 6}; marks outside `shown` are dropped.
void reverseAssemblyMarks(const std::vector<std::uint32_t>& shown) {
    std::vector<std::uint32_t> reversed;
    for (std::uint32_t id : shown)
        if (!assemblyMarked(id)) reversed.push_back(id);
    // Sorted because `shown` may come in any order.
    std::sort(reversed.begin(), reversed.end());
    marks() = std::move(reversed);
}

void clearAssemblyMarks() { marks().clear(); }

std::vector<std::uint32_t> ticketAssemblies(std::uint32_t ticketId, ReadStatus& read, ShowTags shown) {
    std::vector<std::uint32_t> ids;
    if (!read.took(openFiles({&INAsHd}))) return ids;
    INAsHd.clear();
    INAH.TicketID = ticketId;
    if (read.took(INAsHd.set(INAsHdRecord::KeyTicketID)))
        while (read.took(INAsHd.next()) && INAH.TicketID == ticketId)
            if (assemblyShown(shown, INAH.RecordID)) ids.push_back(INAH.RecordID);
    clearError();
    return ids;
}

ReadStatus loadAssemblyMarks(std::uint32_t ticketId) {
    clearAssemblyMarks();
    ReadStatus read;
    if (!read.took(openFiles({&INAsHd}))) return read;
    INAsHd.clear();
    INAH.TicketID = ticketId;
    if (read.took(INAsHd.set(INAsHdRecord::KeyTicketID)))
        while (read.took(INAsHd.next()) && INAH.TicketID == ticketId)
            if (INAH.Filled == 1) toggleAssemblyMark(INAH.RecordID);
    if (read.failed()) clearAssemblyMarks();  // no marks from a part of the assemblies
    clearError();
    return read;
}

LineFillCount storeAssemblyMarks(std::uint32_t ticketId) {
    LineFillCount count;
    const std::vector<std::uint32_t> assemblies = ticketAssemblies(ticketId, count.read);
    if (count.read.failed()) {
        count.code = count.read.raiseFailure();
        return count;
    }
    for (std::uint32_t id : assemblies) {
        INAsHd.clear();
        INAH.RecordID = id;
        if ((count.code = INAsHd.get(INAsHdRecord::KeyRecordID)) != 0) return count;
        // Headers are counted whether or not they change, so 3 headers with 2 marked give total 3
        // and filled 2; only a Filled that differs is written.
        const std::uint8_t filled = assemblyMarked(id) ? 1 : 0;
        ++count.total;
        count.filled += filled;
        if (INAH.Filled == filled) continue;
        INAH.Filled = filled;
        if ((count.code = INAsHd.put()) != 0) return count;
    }
    return count;
}

bool assemblyShown(ShowTags shown, std::uint32_t assemblyId) {
    // All shows every assembly, Tagged the marked ones, and any other value the unmarked ones.
    return shown == ShowTags::All || assemblyMarked(assemblyId) == (shown == ShowTags::Tagged);
}

}  // namespace krv
