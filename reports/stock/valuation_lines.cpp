#include "reports/stock/valuation_lines.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "frame/figure_tests.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_thread.h"
#include "platform/runtime/data/view.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "reports/costing/lot_average_cost.h"

namespace krv {
namespace {

// Where the lots of `items` divide into two runs of about as many items: the first item with
// lots at or after the middle item on file (INMaster and INPurch open; their buffers are
// used), and the items on file before the middle one. Blank where there is nothing to divide,
// or when a read failed (then `read` says which).
struct LotsDivide {
    std::string item;
    long long itemsBefore = 0;
    ReadStatus read;
};

LotsDivide divideLots(const TextRange& items) {
    LotsDivide divide;
    std::vector<std::string> ids;
    INMaster.clear();
    INM.ItemID = items.from().substr(0, 15);
    if (divide.read.took(INMaster.set(INMasterRecord::KeyItemID, &INMasterRecord::ItemID)))
        while (divide.read.took(INMaster.next()) && !items.beyond(INM.ItemID.view()))
            ids.push_back(INM.ItemID.clipped());
    if (divide.read.failed() || ids.size() < 2) return divide;
    const std::size_t middle = ids.size() / 2;
    INPurch.clear();
    INPU.ItemID = ids[middle];
    if (!divide.read.took(INPurch.set(INPurchRecord::KeyItemID, &INPurchRecord::ItemID)) ||
        !divide.read.took(INPurch.next()) || items.beyond(INPU.ItemID.view()))
        return divide;
    divide.item = INPU.ItemID.clipped();
    divide.itemsBefore = static_cast<long long>(middle);
    return divide;
}

// The lots of the items in `items` from the first lot at or after `from` up to the lots of
// `until` (blank: to the end of `items`), read once in item order, handed over an item at a
// time. `progress` is asked after each lot with the items read so far and `count`.
ReadStatus forEachItemsLots(
    const TextRange& items, std::string_view from, std::string_view until,
    const std::function<void(const std::string& itemId, const std::vector<CostLot>& lots)>& costed,
    const PassProgress& progress, long long count) {
    View lots(INPurch);
    if (int code = lots.orderBy(INPurchRecord::KeyItemID)) return ReadStatus::of(code);
    if (int code = lots.fields(
            "INPU:ItemID,INPU:Quantity,INPU:QuantityUsed,INPU:QuantityRemaining,INPU:UnitCost,INPU:LotFlag"))
        return ReadStatus::of(code);
    INPurch.clear();
    INPU.ItemID = from.substr(0, 15);
    std::string itemId;
    std::vector<CostLot> itemLots;
    long long itemsRead = 0;
    ReadStatus walked = walkView(
        lots, 0, [&] { return items.beyond(INPU.ItemID.view()) || (!until.empty() && INPU.ItemID == until); },
        [&] {
            if (!(INPU.ItemID == itemId)) {
                if (!itemLots.empty()) costed(itemId, itemLots);
                itemId = INPU.ItemID.clipped();
                itemLots.clear();
                ++itemsRead;
            }
            if (progress && !progress(itemsRead, count)) return false;
            itemLots.push_back(CostLot::of(INPU));
            return true;
        });
    // The last item read; a stopped pass may leave it part read, but its costs are then not used.
    if (!walked.failed() && !itemLots.empty()) costed(itemId, itemLots);
    return walked;
}

// The average cost of every item of `items` from `from` up to `until` that has lots (see
// forEachItemsLots); the others cost nothing.
struct LotCosts {
    std::unordered_map<std::string, Decimal> averages;
    ReadStatus read;
};

LotCosts lotAverages(const TextRange& items, std::string_view from, std::string_view until,
                     const PassProgress& progress = {}, long long count = 0) {
    LotCosts costs;
    costs.read = forEachItemsLots(
        items, from, until,
        [&](const std::string& itemId, const std::vector<CostLot>& lots) {
            costs.averages.emplace(itemId, LotAverageCost(lots).average);
        },
        progress, count);
    return costs;
}

// The stock rows with a quantity on hand, before they are valued.
struct StockRows {
    std::vector<ValuationRow> rows;
    std::unordered_set<std::string> itemsNotOnFile;  // the ids of rows whose item is gone
    ReadStatus read;
};

// The stock rows of the limits with a quantity on hand in item and location order, through
// the calling thread's own INItem and INMaster (opened here when closed); `stopped` ends
// the pass.
StockRows stockRows(const StockLimits& limits, const std::atomic<bool>& stopped) {
    StockRows stock;
    for (File* file : {&INItem, &INMaster})
        if (!file->isOpen() && (stock.read = ReadStatus::of(file->open())).failed()) return stock;
    // Room for every stock row at once: growing by doubling would move the rows again and again.
    stock.rows.reserve(static_cast<std::size_t>(std::max(0LL, INItem.records())));
    stock.read = forEachStockRow(limits, [&](bool itemFound) {
        if (stopped) return false;
        if (isZeroFigure(INI.QuantityOnHand.get())) return true;
        const ValuationRow& row = stock.rows.emplace_back(
            ValuationRow{StockLine::ofStockRow(itemFound), INI.QuantityOnHand.get(), Decimal(), Decimal()});
        if (!itemFound) stock.itemsNotOnFile.insert(row.itemId);
        return true;
    });
    sortByItemAndLocation(stock.rows);
    return stock;
}

}  // namespace

ReadStatus valuationRows(const StockLimits& limits, std::vector<ValuationRow>& rows, const PassProgress& progress) {
    rows.clear();
    // The stock rows are read and sorted on a second thread while this one costs the lots and
    // keeps the progress bar moving.
    std::atomic<bool> stopped = false;
    DataThread<StockRows> stock([&] { return stockRows(limits, stopped); });
    // The lots are costed in two runs of about as many items, the later one on a third thread.
    const LotsDivide halves = divideLots(limits.items);
    std::optional<DataThread<LotCosts>> laterLots;
    if (!halves.item.empty())
        laterLots.emplace([&] {
            const PassProgress untilStopped = [&](long long, long long) { return !stopped; };
            LotCosts costs;
            costs.read = ReadStatus::of(INPurch.open());
            return costs.read.failed() ? costs : lotAverages(limits.items, halves.item, "", untilStopped);
        });
    // Leaving early, for a cancel or a failed read, stops the other threads' passes first.
    struct Stopping {
        std::atomic<bool>& stopped;
        ~Stopping() { stopped = true; }
    } stopping{stopped};
    if (halves.read.failed()) return halves.read;
    bool cancelled = false;
    const PassProgress firstLots = [&](long long read, long long count) {
        return !(cancelled = progress && !progress(read, count));
    };
    const long long count = !progress ? 0 : halves.item.empty() ? INMaster.records() : halves.itemsBefore;
    LotCosts costs = lotAverages(limits.items, limits.items.from(), halves.item, firstLots, count);
    if (costs.read.failed()) return costs.read;
    if (cancelled) return {};
    if (laterLots) {
        LotCosts later = laterLots->result();
        if (later.read.failed()) return later.read;
        costs.averages.merge(later.averages);
    }
    StockRows held = stock.result();
    if (held.read.failed()) return held.read;
    for (ValuationRow& row : held.rows) {
        // A row whose item is gone is valued at nothing, never at another item's cost.
        if (!held.itemsNotOnFile.contains(row.itemId)) {
            const auto cost = costs.averages.find(row.itemId);
            if (cost != costs.averages.end()) row.averageCost = cost->second.rounded(4);
        }
        row.value = (row.averageCost * row.onHand).rounded(2);
    }
    rows = std::move(held.rows);
    return {};
}

}  // namespace krv
