#pragma once
// The vendor an item is bought from and the price it is bought at: of the item's vendor
// lines in key order, the first with the lowest priority (0 is the most preferred). Without
// such a line, or when that line names no vendor, the item's default purchase price and no
// vendor. Purchase units are not converted: the price is the line's price as it stands.
//
//     VendorChoice choice = PreferredVendor(INM1);
#include <cstdint>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/in_master.h"

namespace krv {

struct VendorChoice {
    PackedDecimal<15, 4> price;
    std::uint32_t vendorId = 0;  // 0 for none
    FixedString<50> vendorName;  // blank when the vendor is not on file
    FixedString<20> catalog;
};

// Reads through the thread's INVendor and APVendor buffers (left as read last).
VendorChoice PreferredVendor(const INMasterRecord& item);

}  // namespace krv
