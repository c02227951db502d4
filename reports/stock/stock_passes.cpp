/*
 * Holds the reads the stock reports share. walkView drives a prepared View row by row.
 * forEachStockRow sets up a view of INItem outer-joined to INMaster, and forEachItem sets up a
 * view of INMaster alone; each starts at the item range's first id and stops past its last. A
 * visit sees the current row in the record buffers INI and INM, not as an argument. StockLimits
 * tests an item's category and activity, and StockLine turns either kind of row into a line's
 * leading texts.
 */
#include "reports/stock/stock_passes.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/view.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/po_limits.h"

namespace krv {
namespace {

// The item fields any of the stock reports reads.
constexpr const char* itemFields =
    "INM:ItemID,INM:Description,INM:Unit,INM:Category,INM:Active,INM:OnHand,INM:OnOrder,INM:Location,INM:Bin";

}  // namespace

ReadStatus walkView(View& view, long long count, const std::function<bool()>& beyond,
                    const std::function<bool()>& visit, const PassProgress& progress) {
    // Positions the view from the buffers' leading field, which the callers set to the range's
    // first id.
    ReadStatus status = ReadStatus::of(view.setFromBuffers(1));
    long long read = 0;
    while (!status.failed() && status.took(view.next())) {
        // Progress is asked before beyond and visit, so the row that ends the range is counted as
        // read.
        if (progress && !progress(++read, count)) break;
        if (beyond() || !visit()) break;
    }
    // The thread error is cleared only when no read failed, so a failure's error stays for the
    // caller.
    if (!status.failed()) clearError();
    return status;
}

StockLimits StockLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .locations = TextRange::of(POL.SelectedCostCodes.value, POL.CostCodeFrom.view(), POL.CostCodeTo.view()),
            .withInactive = POL.Unreconciled.value != 0};
}

bool StockLimits::holdsItem(bool itemFound) const {
    return categories.contains(INM.Category.view()) && (withInactive || !itemFound || INM.Active.value != 0);
}

StockLine StockLine::ofStockRow(bool itemFound) {
    return {.itemId = INI.ItemID.clipped(),
            .location = INI.LocationID.clipped(),
            .area = INI.BinID.clipped(),
            .description = itemFound ? INM.Description.clipped() : noMasterRecord,
            .unit = INM.Unit.clipped()};
}

StockLine StockLine::ofItem() {
    return {.itemId = INM.ItemID.clipped(),
            .location = INM.Location.clipped(),
            .area = INM.Bin.clipped(),
            .description = INM.Description.clipped(),
            .unit = INM.Unit.clipped()};
}

std::string StockLine::exportFields() const {
    return itemId + "\t" + location + "\t" + area + "\t" + description + "\t" + unit;
}

ReadStatus forEachStockRow(const StockLimits& limits, const std::function<bool(bool itemFound)>& row,
                           const PassProgress& progress) {
    const TextRange& items = limits.items;
    const long long count = progress ? INItem.records() : 0;
    View stock(INItem);
    if (int code = stock.orderBy(INItemRecord::KeyItemID)) return ReadStatus::of(code);
    // The outer join keeps stock rows whose item is missing from INMaster, which is why the visit
    // tests for a found item.
    if (int code = stock.join(INMaster, INMasterRecord::KeyItemID, {"INI:ItemID"}, JoinKind::Outer))
        return ReadStatus::of(code);
    if (int code = stock.fields(std::string("INI:ItemID,INI:LocationID,INI:BinID,INI:QuantityOnHand,") + itemFields))
        return ReadStatus::of(code);
    INItem.clear();
    // The start key is the range's first id cut to 15 characters.
    INI.ItemID = items.from().substr(0, 15);
    return walkView(
        stock, count, [&] { return items.beyond(INI.ItemID.view()); },
        [&] {
            const bool itemFound = !INM.ItemID.blank() && INM.ItemID == INI.ItemID;
            // A row whose item is gone has INM cleared: it is tested and listed on its own.
            if (!limits.locations.contains(INI.LocationID.view()) || !limits.holdsItem(itemFound)) return true;
            return row(itemFound);
        },
        progress);
}

ReadStatus forEachItem(const TextRange& items, const std::function<bool()>& item, const PassProgress& progress) {
    const long long count = progress ? INMaster.records() : 0;
    View master(INMaster);
    if (int code = master.orderBy(INMasterRecord::KeyItemID)) return ReadStatus::of(code);
    if (int code = master.fields(itemFields)) return ReadStatus::of(code);
    INMaster.clear();
    INM.ItemID = items.from().substr(0, 15);
    return walkView(
        master, count, [&] { return items.beyond(INM.ItemID.view()); }, item, progress);
}

ReadStatus forEachItemNotListed(const StockLimits& limits, const std::unordered_set<std::string>& listed,
                                const std::function<void()>& item, const PassProgress& progress) {
    return forEachItem(
        limits.items,
        [&] {
            // Only the item range, categories and activity apply here; the location range is
            // tested only on stock rows. The visit always answers true, so every item in range is
            // read.
            if (limits.holdsItem() && !listed.contains(INM.ItemID.clipped())) item();
            return true;
        },
        progress);
}

}  // namespace krv
