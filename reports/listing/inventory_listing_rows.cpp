/*
 * Lists the filtered items together with their prices: set reads every price once into per-item
 * chains keyed by item id, and next walks the items in record order, giving one row per price in
 * the item's chain before it reads another item.
 */
#include "reports/listing/inventory_listing_rows.h"

#include <utility>

#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_master.h"

namespace krv {

// Only the INMaster fields are named for a filter: nothing else of the thread is reachable
// through the caller's text.
InventoryListingRows::InventoryListingRows() : items_(INMaster) {
    bindFields(names_, INMaster);
    // A failure to take the fields is kept here instead of thrown away, and set returns it on
    // every call.
    prepared_ = items_.fields("INM:ItemID,INM:Description,INM:Quantity");
}

int InventoryListingRows::filter(std::string_view expression) { return items_.filter(expression, names_); }

int InventoryListingRows::set() {
    if (prepared_ != 0) return prepared_;
    if (int code = readPrices()) return code;
    nextPrice_ = -1;
    return items_.set();
}

int InventoryListingRows::readPrices() {
    prices_.clear();
    itemPrices_.clear();
    prices_.reserve(static_cast<std::size_t>(INPrice.records()));
    View prices(INPrice);
    if (int code = prices.orderBy(INPriceRecord::KeyItemID)) return code;
    if (int code = prices.fields("INP:ItemID,INP:Price")) return code;
    if (int code = prices.set()) return code;
    int code = 0;
    while ((code = prices.next()) == 0) {
        const int at = static_cast<int>(prices_.size());
        prices_.push_back({INP.Price, -1});
        const auto [item, first] = itemPrices_.try_emplace(INP.ItemID.clipped(), ItemPrices{at, at});
        // A repeated item id keeps its first place, and its old last price is linked to the new
        // one, so the chain stays in key order: prices at 0 and 2 of one item give {0, 2} and
        // prices_[0].next = 2.
        if (!first) prices_[static_cast<std::size_t>(std::exchange(item->second.last, at))].next = at;
    }
    if (code != errors::recordNotAvailable) return code;
    clearError();
    return 0;
}

int InventoryListingRows::next() {
    if (nextPrice_ < 0) {
        if (int code = items_.next()) return code;
        const auto found = itemPrices_.find(INM.ItemID.clipped());
        INPrice.clear();
        // With no prices the item goes out once with INPrice as just cleared, and nextPrice_ stays
        // -1 so the next call reads another item.
        if (found == itemPrices_.end()) return 0;
        nextPrice_ = found->second.first;
    }
    const Price& price = prices_[static_cast<std::size_t>(nextPrice_)];
    INP.Price = price.price;
    nextPrice_ = price.next;
    return 0;
}

}  // namespace krv
