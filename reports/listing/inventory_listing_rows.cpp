#include "reports/listing/inventory_listing_rows.h"

#include "platform/classlib/view_manager_fields.h"
#include "records/in_master.h"
#include "records/in_price.h"

namespace krv {

// Only the INMaster fields are named for a filter: nothing else of the thread is reachable
// through the caller's text.
InventoryListingRows::InventoryListingRows() : view_(INMaster) {
    bindFields(names_, INMaster);
    prepared_ = view_.join(INPrice, INPriceRecord::KeyItemID, {"INM:ItemID"}, JoinKind::Outer);
    if (prepared_ == 0) prepared_ = view_.fields("INM:ItemID,INM:Description,INM:Quantity,INP:Price");
}

int InventoryListingRows::filter(std::string_view expression) { return view_.filter(expression, names_); }

int InventoryListingRows::set() { return prepared_ != 0 ? prepared_ : view_.set(); }

int InventoryListingRows::next() { return view_.next(); }

}  // namespace krv
