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
        (void)forEachItem(
            limits.stock.items,
            [&] {
                if (!limits.stock.holdsItem() || stocked.contains(INM.ItemID.clipped())) return true;
                rows.push_back({{.itemId = INM.ItemID.clipped(),
                                 .location = INM.Location.clipped(),
                                 .area = INM.Bin.clipped(),
                                 .description = INM.Description.clipped(),
                                 .unit = INM.Unit.clipped()},
                                INM.OnHand.get(),
                                INM.OnOrder.get()});
                return true;
            },
            progress);
    }
    sortByItemAndLocation(rows);
    return rows;
}

}  // namespace krv
