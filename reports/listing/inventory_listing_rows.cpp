#include "reports/listing/inventory_listing_rows.h"

#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_master.h"
#include "records/in_price.h"

namespace krv {

// Only the INMaster fields are named for a filter: nothing else of the thread is reachable
// through the caller's text.
InventoryListingRows::InventoryListingRows() : items_(INMaster) {
    bindFields(names_, INMaster);
    prepared_ = items_.fields("INM:ItemID,INM:Description,INM:Quantity");
}

int InventoryListingRows::filter(std::string_view expression) { return items_.filter(expression, names_); }

int InventoryListingRows::set() {
    if (prepared_ != 0) return prepared_;
    if (int code = readPrices()) return code;
    itemPrices_ = nullptr;
    return items_.set();
}

int InventoryListingRows::readPrices() {
    prices_.clear();
    prices_.reserve(static_cast<std::size_t>(INPrice.records()));
    View prices(INPrice);
    if (int code = prices.orderBy(INPriceRecord::KeyItemID)) return code;
    if (int code = prices.fields("INP:ItemID,INP:Price")) return code;
    if (int code = prices.set()) return code;
    int code = 0;
    while ((code = prices.next()) == 0) prices_[INP.ItemID.clipped()].push_back(INP.Price.get());
    if (code != errors::recordNotAvailable) return code;
    clearError();
    return 0;
}

int InventoryListingRows::next() {
    if (itemPrices_ == nullptr || nextPrice_ == itemPrices_->size()) {
        if (int code = items_.next()) return code;
        const auto found = prices_.find(INM.ItemID.clipped());
        itemPrices_ = found == prices_.end() ? nullptr : &found->second;
        nextPrice_ = 0;
        INPrice.clear();
        if (itemPrices_ == nullptr) return 0;
    }
    INP.Price = (*itemPrices_)[nextPrice_++];
    return 0;
}

}  // namespace krv
