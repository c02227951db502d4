#include "reports/stock/valuation_lines.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_thread.h"
#include "platform/runtime/data/view.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "reports/costing/lot_average_cost.h"

namespace krv {
namespace {

using ItemCosts = std::unordered_map<std::string, Decimal>;

// The lots of the items in `items`, read once in item order, handed over an item at a time.
// The progress counts items against the items on file: counting the lots would cost a read
// of the whole lot index before the first lot.
void forEachItemsLots(const TextRange& items,
                      const std::function<void(const std::string& itemId, const std::vector<CostLot>& lots)>& costed,
                      const PassProgress& progress) {
    const long long count = progress ? INMaster.records() : 0;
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
    long long itemsRead = 0;
    while (lots.next() == 0 && !items.beyond(INPU.ItemID.view())) {
        if (!(INPU.ItemID == itemId)) {
            if (!itemLots.empty()) costed(itemId, itemLots);
            itemId = INPU.ItemID.clipped();
            itemLots.clear();
            ++itemsRead;
        }
        if (progress && !progress(itemsRead, count)) return;
        itemLots.push_back(CostLot::of(INPU));
    }
    if (!itemLots.empty()) costed(itemId, itemLots);
    clearError();
}

// The average cost of every item of `items` that has lots; the others cost nothing.
ItemCosts lotAverages(const TextRange& items, const PassProgress& progress) {
    ItemCosts averages;
    forEachItemsLots(items, [&](const std::string& itemId, const std::vector<CostLot>& lots) {
        averages.emplace(itemId, LotAverageCost(lots).average);
    }, progress);
    return averages;
}

// The stock rows with a quantity on hand, before they are valued.
struct StockRows {
    std::vector<ValuationRow> rows;
    std::unordered_set<std::string> itemsNotOnFile;   // the ids of rows whose item is gone
};

// The stock rows of the limits with a quantity on hand in item and location order, through
// the calling thread's own INItem and INMaster (opened here when closed); `stopped` ends
// the pass.
StockRows stockRows(const StockLimits& limits, const std::atomic<bool>& stopped) {
    for (File* file : {&INItem, &INMaster})
        if (!file->isOpen() && file->open() != 0) return {};
    StockRows stock;
    // Room for every stock row at once: growing by doubling would move the rows again and again.
    stock.rows.reserve(static_cast<std::size_t>(std::max(0LL, INItem.records())));
    (void)forEachStockRow(limits, [&](bool itemFound) {
        if (stopped) return false;
        if (INI.QuantityOnHand.get().isZero()) return true;
        const ValuationRow& row =
            stock.rows.emplace_back(StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), Decimal(), Decimal());
        if (!itemFound) stock.itemsNotOnFile.insert(row.itemId);
        return true;
    });
    sortByItemAndLocation(stock.rows);
    return stock;
}

}  // namespace

std::vector<ValuationRow> valuationRows(const StockLimits& limits, const PassProgress& progress) {
    // The stock rows are read and sorted on a second thread while this one costs the lots,
    // the longer pass, and keeps the progress bar moving.
    std::atomic<bool> stopped = false;
    DataThread<StockRows> stock([&] { return stockRows(limits, stopped); });
    struct Stopping {
        std::atomic<bool>& stopped;
        ~Stopping() { stopped = true; }
    } stopping{stopped};
    bool cancelled = false;
    const ItemCosts averages = lotAverages(limits.items, progress ? [&](long long read, long long count) {
        return !(cancelled = !progress(read, count));
    } : PassProgress{});
    if (cancelled) return {};
    StockRows held = stock.result();
    for (ValuationRow& row : held.rows) {
        // A row whose item is gone is valued at nothing, never at another item's cost.
        if (!held.itemsNotOnFile.contains(row.itemId)) {
            const auto cost = averages.find(row.itemId);
            if (cost != averages.end()) row.averageCost = cost->second.rounded(4);
        }
        row.value = (row.averageCost * row.onHand).rounded(2);
    }
    return std::move(held.rows);
}

}  // namespace krv
