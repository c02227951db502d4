/*
 * Collects ticket lines that need fixing while a report reads them, and writes them later in one
 * transaction over INTkDet. keep stores a whole copy of each line as read. commit reads each line
 * again by DetailID and changes only its extended quantity when the line still matches that copy
 * byte for byte.
 */
#include "reports/formats/ticket_line_repairs.h"

#include <cstring>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/short_write.h"

namespace krv {

ReadStatus TicketLineRepairs::keep(const Decimal& extended) {
    // The get by DetailID overwrites INTD, which the caller's pass is still reading, so the buffer
    // is restored after the read.
    const INTkDetRecord shown = INTD;
    ReadStatus read;
    if (read.took(INTkDet.get(INTkDetRecord::KeyDetailID)))
        lines_.emplace_back(INTD, extended);
    else if (!read.failed())
        clearError();  // gone meanwhile: nothing to repair
    INTD = shown;
    return read;
}

bool TicketLineRepairs::commit() {
    if (lines_.empty()) return true;
    int changedMeanwhile = 0;
    const int result = inWriteTransaction({&INTkDet}, [&] {
        for (const auto& [asRead, extended] : lines_) {
            INTkDet.clear();
            INTD.DetailID = asRead.DetailID;
            const int found = INTkDet.get(INTkDetRecord::KeyDetailID);
            // A line that is gone, or that differs from its copy, is counted and skipped; it is
            // reported after the write, and the other lines are still written. Any other read
            // failure aborts the whole transaction.
            if (found == errors::recordNotFound ||
                (found == errors::noError && std::memcmp(&INTD, &asRead, sizeof asRead) != 0)) {
                ++changedMeanwhile;
                continue;
            }
            if (found != errors::noError) return found;
            INTD.ExtQuantity = extended;
            if (const int put = INTkDet.put(); put != errors::noError) return put;
        }
        return errors::noError;
    });
    lines_.clear();
    if (result != errors::noError) {
        ui::message(threadError().text + " Saving INTkDet");
        return false;
    }
    if (changedMeanwhile != 0) {
        ui::message(errorTextFor(errors::recordChanged) + " Saving INTkDet");
        return false;
    }
    return true;
}

}  // namespace krv
