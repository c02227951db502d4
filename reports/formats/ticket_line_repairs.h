#pragma once
// Ticket lines a report found wanting a repair while it read them (an extended quantity that
// was never filled), written back after the report's pass in one short write: each line is
// read again inside the write and changed only while it still stands as the report read it,
// so that a line another station changed meanwhile keeps that station's change, and no line
// is held while the report reads on.
//
//     TicketLineRepairs repairs;
//     status.add(repairs.keep(INTD.Quantity.get()));   // INTD: the line as the pass read it (its DetailID)
//     ...
//     repairs.commit();                    // false, and shown once, when a line was not written
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_tk_det.h"

namespace krv {

class TicketLineRepairs {
public:
    // Keeps the line in INTD for its extended quantity to become `extended`. The whole line
    // is read by its DetailID, so that a view that read only some fields serves; INTD is left
    // as it was. A line gone meanwhile is nothing to repair; a read that failed is handed back
    // for the pass to stop at.
    [[nodiscard]] ReadStatus keep(const Decimal& extended);

    // Writes every line kept, in one transaction; a line changed or gone since it was read is
    // left as it is. False when a line could not be written or had changed: the failure has
    // been shown once. Nothing is kept afterwards.
    bool commit();

    std::size_t pending() const { return lines_.size(); }

private:
    std::vector<std::pair<INTkDetRecord, Decimal>> lines_;  // each line as read, its repaired extended quantity
};

}  // namespace krv
