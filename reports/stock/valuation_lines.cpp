#include "reports/stock/valuation_lines.h"

#include <algorithm>
#include <unordered_map>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/view.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "reports/costing/lot_average_cost.h"

namespace krv {
namespace {

using ItemCosts = std::unordered_map<std::string, Decimal>;

// The lots of the items in `items`, read once in item order, handed over an item at a time.
void forEachItemsLots(const TextRange& items,
                      const std::function<void(const std::string& itemId, const std::vector<CostLot>& lots)>& costed,
                      const PassProgress& progress) {
    const long long count = progress ? INPurch.records() : 0;
    View lots(INPurch);
    if (lots.orderBy(INPurchRecord::KeyItemID) != 0 ||
        lots.fields("INPU:ItemID,INPU:Quantity,INPU:QuantityUsed,INPU:QuantityRemaining,INPU:UnitCost,INPU:LotFlag") !=
            0)
        return;
    INPurch.clear();
    INPU.ItemID = items.from().substr(0, 15);
    if (lots.setFromBuffers(1) != 0) return;
    std::string itemId;
    std::vector<CostLot> itemLots;
    long long read = 0;
    while (lots.next() == 0 && !items.beyond(INPU.ItemID.view())) {
        if (progress && !progress(++read, count)) return;
        if (!(INPU.ItemID == itemId)) {
            if (!itemLots.empty()) costed(itemId, itemLots);
            itemId = INPU.ItemID.clipped();
            itemLots.clear();
        }
        itemLots.push_back(CostLot::of(INPU));
    }
    if (!itemLots.empty()) costed(itemId, itemLots);
    clearError();
}

// The average cost of every item of the limits that has lots; the others cost nothing.
ItemCosts costPass(const StockLimits& limits, const PassProgress& progress) {
    ItemCosts averages;
    forEachItemsLots(limits.items, [&](const std::string& itemId, const std::vector<CostLot>& lots) {
        averages.emplace(itemId, LotAverageCost(lots).average);
    }, progress);
    ItemCosts costs;
    (void)forEachItem(
        limits.items,
        [&] {
            if (!limits.holdsItem()) return true;
            const auto lots = averages.find(INM.ItemID.clipped());
            costs.emplace(INM.ItemID.clipped(), lots == averages.end() ? Decimal() : lots->second);
            return true;
        },
        progress);
    return costs;
}

}  // namespace

std::vector<ValuationRow> valuationRows(const StockLimits& limits, const PassProgress& progress) {
    const ItemCosts costs = costPass(limits, progress);
    std::vector<ValuationRow> rows;
    // Room for every stock row at once: growing by doubling would move the rows again and again.
    rows.reserve(static_cast<std::size_t>(std::max(0LL, INItem.records())));
    (void)forEachStockRow(
        limits,
        [&](bool itemFound) {
            if (INI.QuantityOnHand.get().isZero()) return true;
            ValuationRow row{StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), Decimal(), Decimal()};
            // A row whose item is gone is valued at nothing, never at another item's cost.
            if (itemFound) {
                const auto cost = costs.find(row.itemId);
                if (cost != costs.end()) row.averageCost = cost->second.rounded(4);
            }
            row.value = (row.averageCost * row.onHand).rounded(2);
            rows.push_back(std::move(row));
            return true;
        },
        progress);
    sortByItemAndLocation(rows);
    return rows;
}

}  // namespace krv
