/*
 * Writes the kept lines' repaired extended quantities in one transaction. Each line is read again
 * by DetailID and written only while it still matches its kept copy byte for byte. The kept list
 * is emptied whatever the outcome.
 */
#include "reports/formats/ext_quantity_repairs.h"

#include <cstring>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/short_write.h"

namespace krv {

bool ExtQuantityRepairs::write() {
    if (lines_.empty()) return true;
    int changedMeanwhile = 0;
    const int result = inWriteTransaction({&INTkDet}, [&] {
        for (const INTkDetRecord& asRead : lines_) {
            INTkDet.clear();
            INTD.DetailID = asRead.DetailID;
            const int found = INTkDet.get(INTkDetRecord::KeyDetailID);
            // A line that is gone, or that differs from the kept copy in any byte, is counted and
            // left as it stands, so another station's change is not overwritten.
            if (found == errors::recordNotFound ||
                (found == errors::noError && std::memcmp(&INTD, &asRead, sizeof asRead) != 0)) {
                ++changedMeanwhile;
                continue;
            }
            // Any other failed read ends the transaction with that code.
            if (found != errors::noError) return found;
            INTD.ExtQuantity = repaired_(asRead);
            if (const int put = INTkDet.put(); put != errors::noError) return put;
        }
        return errors::noError;
    });
    // The list is cleared before any message, so a failed write leaves no lines pending for a
    // later call.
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
