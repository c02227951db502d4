#pragma once
// The Inventory Stock Status's data pass, apart from its pages: one row per stock row of the
// format's items, locations and categories, and, when asked, one row from the item record
// for each item that has none; sorted by item id, then location.
//
//     std::vector<StockStatusRow> rows;
//     if (stockStatusRows(StockStatusLimits::ofFormat(), rows) == 0)
//         for (const StockStatusRow& row : rows) print(row);
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "reports/stock/stock_passes.h"

namespace krv {

struct StockStatusLimits {
    StockLimits stock = {};
    bool itemsWithoutStock = false;   // a row from the item record for an item without a stock row

    static StockStatusLimits ofFormat();
};

// One detail line. The quantities are kept at full width: a total never wraps.
struct StockStatusRow : StockLine {
    Decimal onHand;
    Decimal onOrder;   // the item's, shown on its total line
};

// Fills `rows` from INItem and INMaster (open); `progress` may stop either pass. A failed
// read leaves `rows` incomplete.
ReadStatus stockStatusRows(const StockStatusLimits& limits, std::vector<StockStatusRow>& rows,
                           const PassProgress& progress = {});

}  // namespace krv
