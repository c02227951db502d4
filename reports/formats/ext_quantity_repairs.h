#pragma once
// Ticket lines whose extended quantity a report found unfilled while it read them, written
// back together once its pass is over, in one short write: a line another station changed
// or removed since the pass read it is left as it now stands, and the person is told.
//
//     ExtQuantityRepairs repairs([](const INTkDetRecord& line) { return line.Quantity.get(); });
//     if (INTD.ExtQuantity.get().isZero()) repairs.keep(INTD);   // while reading
//     repairs.write();                                            // after the pass
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "records/in_tk_det.h"

namespace krv {

class ExtQuantityRepairs {
public:
    // `repaired` gives the extended quantity a line as read should carry.
    explicit ExtQuantityRepairs(std::function<Decimal(const INTkDetRecord&)> repaired)
        : repaired_(std::move(repaired)) {}

    // The whole line as read (its DetailID names it).
    void keep(const INTkDetRecord& asRead) { lines_.push_back(asRead); }
    std::size_t pending() const { return lines_.size(); }
    void clear() { lines_.clear(); }

    // Writes every kept line's extended quantity in one transaction; nothing is kept pending
    // afterwards. False when a write failed (nothing was written) or a line had changed
    // meanwhile; either has been shown once, with the runtime's error text.
    bool write();

private:
    std::function<Decimal(const INTkDetRecord&)> repaired_;
    std::vector<INTkDetRecord> lines_;
};

}  // namespace krv
