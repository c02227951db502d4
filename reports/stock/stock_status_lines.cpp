#include "reports/stock/stock_status_lines.h"

#include <unordered_set>

#include "records/in_item.h"
#include "records/in_master.h"
#include "records/po_limits.h"

namespace krv {

StockStatusLimits StockStatusLimits::ofFormat() {
    return {.stock = StockLimits::ofFormat(), .itemsWithoutStock = POL.FullyReconciled.value == 1};
}

int stockStatusRows(const StockStatusLimits& limits, std::vector<StockStatusRow>& rows, const PassProgress& progress) {
    std::unordered_set<std::string> stocked;
    int failed = forEachStockRow(
        limits.stock,
        [&](bool itemFound) {
            rows.push_back({StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), INM.OnOrder.get()});
            if (limits.itemsWithoutStock) stocked.insert(rows.back().itemId);
            return true;
        },
        progress);
    if (!failed && limits.itemsWithoutStock) {
        failed = forEachItemNotListed(
            limits.stock, stocked,
            [&] {
                rows.push_back({StockLine::ofItem(), INM.OnHand.get(), INM.OnOrder.get()});
            },
            progress);
    }
    sortByItemAndLocation(rows);
    return failed;
}

}  // namespace krv
