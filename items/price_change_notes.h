#pragma once
// The item's sales prices and vendor price lines as they stood when the item form opened,
// and the notes that record, when the item is saved, each price added, changed or deleted
// since: "New Sales Price", "Changed Sales Price", "New Vendor Price", "Change to Vendor
// Price", "Deleted Sales Price" and "Vendor Price Deleted", in that order. Prices are written
// through the picture @n9.4 (one it cannot hold whole and signed through a picture wide
// enough), levels, vendors and priorities as whole numbers.
//
//     ReadStatus read;
//     const PriceSnapshot atOpen = readPrices(INM.ItemID, read);
//     ...                                            // the lists write their rows
//     writePriceNotes(INM.ItemID, priceChangeNotes(atOpen, readPrices(INM.ItemID, read)));
#include <string>
#include <string_view>
#include <vector>

#include "items/item_save_writes.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

struct SalesPrice {
    unsigned level = 0;
    double price = 0;
};

struct VendorPrice {
    unsigned long vendorId = 0;
    double price = 0;
    std::string unit;
    unsigned priority = 0;
};

struct PriceSnapshot {
    std::vector<SalesPrice> sales;     // in INPrice's item order
    std::vector<VendorPrice> vendors;  // in INVendor's item order
};

struct PriceNote {
    std::string heading;
    std::string text;
};

// The item's INPrice and INVendor rows; a failed read is kept in `read` (the snapshot is then
// short and no note may be made from it).
PriceSnapshot readPrices(std::string_view itemId, ReadStatus& read);

// What changed from `before` to `after`; a row is known by its level or its vendor.
std::vector<PriceNote> priceChangeNotes(const PriceSnapshot& before, const PriceSnapshot& after);

// One Notes row of the item per note, dated today. A note that cannot be numbered or added
// is reported and the others are still written.
void writePriceNotes(std::string_view itemId, const std::vector<PriceNote>& notes, SaveReports& reports);

}  // namespace krv
