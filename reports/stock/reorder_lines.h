#pragma once
// The Item Reorder Report's data pass, apart from its pages: the items of a format's ranges
// in id order that have a reorder point and whose quantity on hand plus on order lies below it.
//
//     const ReadStatus read = forEachReorderLine(limits, [&](const ReorderLine& line) { print(line); return true; });
#include <cstdint>
#include <functional>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct ReorderLimits {
    TextRange items = {};
    TextRange categories = {};
    bool withInactive = false;

    // The limits of the format in POL.
    static ReorderLimits ofFormat();
};

// One listed item; its other fields are in INM.
struct ReorderLine {
    Decimal total;    // on hand plus on order
    Decimal needed;   // reorder point less the total
};

// Reads the items (INMaster, open) and calls `listed` for each line, the item's shown fields
// in INM; `listed` answers false to stop. `progress(read, count)` is asked after each item
// read and stops the pass on false.
ReadStatus forEachReorderLine(const ReorderLimits& limits, const std::function<bool(const ReorderLine&)>& listed,
                              const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
