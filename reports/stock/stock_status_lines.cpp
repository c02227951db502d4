/*
 * Gathers the stock status rows in two passes. The first takes each stock row within the limits.
 * When items without stock are wanted, the second adds a row from the item record for every held
 * item whose id no stock row listed. The rows are then sorted by item id and location.
 */
#include "reports/stock/stock_status_lines.h"

#include <unordered_set>

#include "records/in_item.h"
#include "records/in_master.h"
#include "records/po_limits.h"

namespace krv {

StockStatusLimits StockStatusLimits::ofFormat() {
    return {.stock = StockLimits::ofFormat(), .itemsWithoutStock = POL.FullyReconciled.value == 1};
}

ReadStatus stockStatusRows(const StockStatusLimits& limits, std::vector<StockStatusRow>& rows,
                           const PassProgress& progress) {
    std::unordered_set<std::string> stocked;
    ReadStatus read = forEachStockRow(
        limits.stock,
        [&](bool itemFound) {
            rows.push_back({StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), INM.OnOrder.get()});
            // Ids are collected only when the second pass will use them.
            if (limits.itemsWithoutStock) stocked.insert(rows.back().itemId);
            return true;
        },
        progress);
    // The second pass runs only when the first did not fail, and its status replaces the first's.
    if (!read.failed() && limits.itemsWithoutStock) {
        read = forEachItemNotListed(
            limits.stock, stocked,
            [&] {
                rows.push_back({StockLine::ofItem(), INM.OnHand.get(), INM.OnOrder.get()});
            },
            progress);
    }
    sortByItemAndLocation(rows);
    return read;
}

}  // namespace krv
