/*
 * Saves the line buffer INTD to INTkDet and keeps the committed stock of its item at the
 * from-location and bin in step. Both happen in one write transaction over INTkDet and INItem.
 * When the line is already stored, its stored commitment is reversed before the edited line's is
 * added. On failure the edited line is put back in INTD and the failing step is reported.
 */
#include "transactions/line_commitment.h"

#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_item.h"
#include "records/short_write.h"
#include "records/stock_rows.h"
#include "records/ticket_lines.h"

namespace krv {

namespace {

// A zero change writes nothing. A missing stock row is skipped rather than failing the save.
int changeCommitment(const INTkDetRecord& line, const Decimal& change) {
    if (change.isZero()) return 0;
    return changeStock({line.ItemID, line.LocationFrom, line.BinFrom}, 0, change, MissingStockRow::Skip);
}

}  // namespace

// Worked case: a component line of 2.5 in an assembly of 4 extends to 10.0000. Other lines keep
// their own quantity.
Decimal extendedQuantity(const INTkDetRecord& line, const INAsHdRecord* assembly) {
    Decimal quantity = line.Quantity;
    if (assembly && lineKind(line) == LineKind::Component) quantity = quantity * Decimal(assembly->Quantity);
    return quantity.rounded(4);
}

int reverseCommitment(const INTkDetRecord& line) { return changeCommitment(line, -committedQuantity(line)); }

int saveCommittedLine(const INAsHdRecord* assembly) {
    INTD.ExtQuantity = extendedQuantity(INTD, assembly);
    // The copy is needed because the get below overwrites INTD with the stored row.
    const INTkDetRecord line = INTD;
    std::string operation = " Saving INTkDet";   // also when the write cannot begin
    const int code = inWriteTransaction({&INTkDet, &INItem}, [&] {
        bool stored = false;
        if (line.DetailID != 0u) {
            const int found = INTkDet.get(INTkDetRecord::KeyDetailID);  // INTD's DetailID: the line's own row
            if (found != 0 && found != errors::recordNotFound) return found;
            // Not found means a new line, which is added rather than put.
            stored = found == 0;
        }
        if (stored) {
            operation = " Saving INItem";
            // INTD now holds the stored row, so its old commitment is undone, not the edited one.
            if (int rc = reverseCommitment(INTD)) return rc;
        }
        // The edited line is restored before its commitment is applied and it is written.
        INTD = line;
        operation = " Saving INItem";
        if (int rc = changeCommitment(line, committedQuantity(line))) return rc;
        operation = " Saving INTkDet";
        return stored ? INTkDet.put() : INTkDet.add();
    });
    // The thread error is read first, and operation names the step that failed.
    if (code != 0) {
        const std::string reason = threadError().text;
        // INTD is restored so the user's edits survive a failed save.
        INTD = line;
        ui::message(reason + operation);
    }
    return code;
}

}  // namespace krv
