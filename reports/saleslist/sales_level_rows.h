#pragma once
// The Price by Sales Level's data pass, apart from its pages: the sales prices of a format's
// level, item and category ranges, level by level and by item id within a level, each with
// its item's description. Levels are one byte (0 to 255): a range beyond 255 holds no level.
//
//     const ReadStatus read = listSalesPrices(SalesListLimits::ofFormat(), [&](const SalesPriceRow& row) { print(row);
//     });
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct SalesListLimits {
    std::uint32_t levelFrom = 0;
    std::optional<std::uint32_t> levelTo = {};  // none: no upper bound
    TextRange items = {};
    TextRange categories = {};
    bool withInactive = false;

    // The limits of the format in POL: a level To of 0 and a blank item or category To leave
    // their range open.
    static SalesListLimits ofFormat();
};

struct SalesPriceRow {
    int level = 0;
    std::string itemId = {};
    std::string description = {};  // what the item says, or that no item has the id
    Decimal price = {};
    std::string unit = {};
};

// Reads INPrice by level and item and each price's item in INMaster (both open); `listed` is
// called for each price within the limits. An item that is not on file is listed with its
// price, as having no record (no category: a category range leaves it out). `progress(read,
// count)` is asked after each price read and stops the pass on false; a failed read ends it.
ReadStatus listSalesPrices(const SalesListLimits& limits, const std::function<void(const SalesPriceRow&)>& listed,
                           const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
