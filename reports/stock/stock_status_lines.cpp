#include "reports/stock/stock_status_lines.h"

#include <unordered_set>

#include "records/in_item.h"
#include "records/in_master.h"
#include "records/po_limits.h"

namespace krv {

StockStatusLimits StockStatusLimits::ofFormat() {
    return {.stock = StockLimits::ofFormat(), .itemsWithoutStock = POL.FullyReconciled.value == 1};
}

std::vector<StockStatusRow> stockStatusRows(const StockStatusLimits& limits, const PassProgress& progress) {
    std::vector<StockStatusRow> rows;
    std::unordered_set<std::string> stocked;
    (void)forEachStockRow(
        limits.stock,
        [&](bool itemFound) {
            rows.push_back({StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), INM.OnOrder.get()});
            if (limits.itemsWithoutStock) stocked.insert(rows.back().itemId);
            return true;
        },
        progress);
    if (limits.itemsWithoutStock) {
        (void)forEachItemNotListed(
            limits.stock, stocked, [&] { rows.push_back({StockLine::ofItem(), INM.OnHand.get(), INM.OnOrder.get()}); },
            progress);
    }
    sortByItemAndLocation(rows);
    return rows;
}

}  // namespace krv
