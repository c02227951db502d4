#pragma once
// The Complete Item Price Listing's data pass, apart from its pages: every sales price of the
// items of a format's ranges, one per item and level, in item id and then level order.
//
//     PriceEntryQ entries;
//     if (!gatherPriceEntries(PriceListLimits::ofFormat(), entries).failed()) ...
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct PriceListLimits {
    TextRange items = TextRange::everything();
    TextRange categories = TextRange::everything();
    bool withInactive = false;

    // The limits of the format in POL.
    static PriceListLimits ofFormat();
};

// What a price whose item is not on file shows for a description; such an item is never
// left out as inactive, and its category is blank.
inline constexpr const char* noItemRecord = "No Master Record Found";

// One price of an item: the price kept to two places, the unit cut to five characters.
struct PriceEntry {
    std::string itemId;
    std::string description;
    int level = 0;
    Decimal price;
    std::string unit;
};

using PriceEntryQ = std::vector<PriceEntry>;

// Reads the prices (INPrice and INMaster open) into entries in item id, then level order;
// of several prices of one item and level, the first in the prices' item order is the one
// kept. `progress(read, count)` is asked after each price read and stops the pass on false.
// A failed read of the prices or their items ends the pass with the entries gathered so far.
ReadStatus gatherPriceEntries(const PriceListLimits& limits, PriceEntryQ& entries,
                              const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
