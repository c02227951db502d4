#pragma once
// The Purchase Information Listing's data pass, apart from its pages: the items of a format's
// ranges in id order, each with its purchase rows (the default purchase price, then one row
// per vendor that sells it), in the order the format asks for.
//
//     const ReadStatus read = forEachPurchaseItem(PurchaseListLimits::ofFormat(), [&](const PurchaseRowQ& rows) {
//         print(INM.ItemID, rows);   // the item is in INM
//         return true;
//     });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

// The order of an item's purchase rows.
enum class PurchaseOrder {
    AsRead,      // the default price first, then the vendor lines in key order
    ByPriority,  // lowest priority number first; rows of one priority as read
    ByVendor,    // by vendor number
};

struct PurchaseListLimits {
    TextRange items = TextRange::everything();
    TextRange categories = TextRange::everything();
    bool withInactive = false;
    bool skipWithoutPurchase = false;  // an item without purchase rows is left out entirely
    PurchaseOrder order = PurchaseOrder::AsRead;

    // The limits of the format in POL: the skip option is kept in POL:PartiallyReconciled,
    // the order in POL:SortDetail ('P' priority, 'V' vendor, anything else as read).
    static PurchaseListLimits ofFormat();
};

// The vendor name a purchase row shows when its vendor is not on file.
inline constexpr const char* noVendorRecord = "No Vendor Record Found";
// The vendor name of the row that carries the item's default purchase price.
inline constexpr const char* defaultPriceName = "*** Default Purchase Price ***";

// One purchase row of an item, as listed: the unit cut to five characters, the price and the
// minimum order kept to two places.
struct PurchaseRow {
    std::uint32_t vendorId = 0;  // 0 on the default-price row
    int priority = 0;
    std::string catalog;
    std::string purchaseUnit;
    Decimal price;
    Decimal minimumOrder;
    std::string vendorName;  // the default-price text, the vendor's name or noVendorRecord
};

using PurchaseRowQ = std::vector<PurchaseRow>;

// Reads the items (INMaster, INVendor and APVendor open) and calls `listed` with the rows of
// each listed item, the item in INM; `listed` answers false to stop. An item without rows is
// passed with none, unless the format skips such items. `progress(read, count)` is asked
// after each item read and stops the pass on false. A failed read ends the pass.
ReadStatus forEachPurchaseItem(const PurchaseListLimits& limits, const std::function<bool(const PurchaseRowQ&)>& listed,
                               const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
