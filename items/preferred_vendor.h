#pragma once
// The vendor an item is bought from and the price it is bought at: of the item's vendor
// lines in key order, the first with the lowest priority (0 is the most preferred). Without
// such a line, or when that line names no vendor, the item's default purchase price and no
// vendor. Purchase units are not converted: the price is the line's price as it stands.
//
// A vendor line or vendor that could not be read is a failed read, never "no vendor": it is
// kept in the caller's status, which the caller reports instead of using the choice.
//
//     ReadStatus status;
//     VendorChoice choice = PreferredVendor(INM1, status);
//     if (status.failed()) ...                   // status.failure() says why
//
// A pass that prices thousands of items reads every item's lines and their vendors at once:
//
//     PreferredVendors vendors;
//     if (ReadStatus read = vendors.readAll(); read.failed()) ...
//     VendorChoice choice = vendors.of(INM1);
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_master.h"

namespace krv {

struct VendorChoice {
    PackedDecimal<15, 4> price;
    std::uint32_t vendorId = 0;  // 0 for none
    FixedString<50> vendorName;  // blank when the vendor is not on file
    FixedString<20> catalog;
};

// Reads through the thread's INVendor and APVendor buffers (left as read last). A failed
// read is added to `status` and answers an empty choice.
VendorChoice PreferredVendor(const INMasterRecord& item, ReadStatus& status);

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
    // Reads every vendor line and the name of every preferred vendor (the thread's INVendor
    // and APVendor buffers left as read last).
    ReadStatus readAll();
    // As PreferredVendor(item) gives it, from what readAll read.
    VendorChoice of(const INMasterRecord& item) const;

private:
    std::unordered_map<std::string, FirstVendorLine> lines_;  // item id: its preferred vendor's line
    std::unordered_map<std::uint32_t, FixedString<50>> names_;
};

}  // namespace krv
