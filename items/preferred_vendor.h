#pragma once
// The vendor an item is bought from and the price it is bought at: of the item's vendor
// lines in key order, the first with the lowest priority (0 is the most preferred). Without
// such a line, or when that line names no vendor, the item's default purchase price and no
// vendor. Purchase units are not converted: the price is the line's price as it stands.
//
//     VendorChoice choice = PreferredVendor(INM1);
//
// A pass that prices thousands of items reads every item's lines at once instead:
//
//     PreferredVendors vendors;
//     if (vendors.readAll() != 0) ...            // the thread's error says why
//     VendorChoice choice = vendors.of(INM1);
#include <cstdint>
#include <string>
#include <unordered_map>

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

// A vendor's first line for an item: the one a lookup by item and vendor finds.
struct FirstVendorLine {
    std::uint32_t vendorId = 0;
    PackedDecimal<31, 15> price;
    FixedString<20> catalog;
};

// The preferred vendor of every item, from one pass of the vendor lines; the vendors' names
// read once each.
class PreferredVendors {
public:
    // Reads every vendor line (the thread's INVendor buffer left as read last); the error code.
    [[nodiscard]] int readAll();
    // As PreferredVendor(item) gives it (the vendor's name read through APVendor).
    VendorChoice of(const INMasterRecord& item);

private:
    std::unordered_map<std::string, FirstVendorLine> lines_;  // item id: its preferred vendor's line
    std::unordered_map<std::uint32_t, FixedString<50>> names_;
};

}  // namespace krv
