#include "reports/pricelist/price_entries.h"

#include <algorithm>
#include <bitset>

#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/view.h"
#include "records/in_master.h"
#include "records/in_price.h"
#include "records/po_limits.h"

namespace krv {
namespace {

// The item fields a price is listed and limited by.
struct ItemFields {
    bool found = false;
    std::string description;
    std::string category;
    bool active = true;
};

// The items, read in id order beside the prices, which come in the same order: each price's
// item is at hand without a read of its own, and a price whose item is not on file gets none
// of another item's fields.
class ItemsInStep {
public:
    explicit ItemsInStep(const std::string& from) : items_(INMaster) {
        INMaster.clear();
        INM.ItemID = from;
        left_ = status_.took(items_.orderBy(INMasterRecord::KeyItemID)) &&
                status_.took(items_.fields("INM:ItemID,INM:Description,INM:Category,INM:Active")) &&
                status_.took(items_.setFromBuffers(1)) && status_.took(items_.next());
    }

    // A failed read of the items so far.
    const ReadStatus& status() const { return status_; }

    ItemFields of(std::string_view itemId) {
        while (left_ && compareKeyText(INM.ItemID.view(), itemId) < 0) left_ = status_.took(items_.next());
        if (!left_ || compareKeyText(INM.ItemID.view(), itemId) != 0) return {};
        return {true, INM.Description.clipped(), INM.Category.clipped(), INM.Active.value != 0};
    }

private:
    View items_;
    ReadStatus status_;
    bool left_ = false;
};

}  // namespace

PriceListLimits PriceListLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .withInactive = POL.Unreconciled.value != 0};
}

// The prices are read in item order, only the fields the listing shows, with their items met
// beside them.
ReadStatus gatherPriceEntries(const PriceListLimits& limits, PriceEntryQ& entries,
                              const std::function<bool(long long read, long long count)>& progress) {
    entries.clear();
    const long long count = progress ? INPrice.records() : 0;
    const std::string from = limits.items.from().substr(0, 15);
    ItemsInStep items(from);
    if (items.status().failed()) return items.status();
    View prices(INPrice);
    ReadStatus status;
    if (!status.took(prices.orderBy(INPriceRecord::KeyItemID)) ||
        !status.took(prices.fields("INP:ItemID,INP:Level,INP:Price,INP:Unit")))
        return status;
    INPrice.clear();
    INP.ItemID = from;
    if (!status.took(prices.setFromBuffers(1))) return status;
    bool started = false;
    std::string itemId;
    ItemFields item;
    std::bitset<256> levels;  // of the item, listed so far
    long long read = 0;
    std::size_t itemStart = 0;
    while (status.took(prices.next())) {
        ++read;
        if (progress && !progress(read, count)) break;
        if (limits.items.beyond(INP.ItemID.view())) break;
        if (!started || compareKeyText(INP.ItemID.view(), itemId) != 0) {
            started = true;
            itemId = INP.ItemID.clipped();
            item = items.of(itemId);
            if (items.status().failed()) return items.status();
            levels.reset();
            itemStart = entries.size();
        }
        if (!limits.categories.contains(item.category)) continue;
        if (!limits.withInactive && !item.active) continue;
        if (levels.test(INP.Level.value)) continue;
        levels.set(INP.Level.value);
        entries.push_back({itemId, item.found ? item.description : noItemRecord, INP.Level.value,
                           INP.Price.get().rounded(2), clip(INP.Unit.view().substr(0, 5))});
        // The item's prices stand in level order.
        std::inplace_merge(entries.begin() + static_cast<std::ptrdiff_t>(itemStart), entries.end() - 1, entries.end(),
                           [](const PriceEntry& a, const PriceEntry& b) { return a.level < b.level; });
    }
    return status;
}

}  // namespace krv
