#pragma once
// INVendor: one purchase line of an item at one vendor.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INVendorRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    krv::ULong VendorID;  // 0 is no vendor
    krv::Byte Priority;   // the lowest number is the preferred vendor
    krv::FixedString<20> Catalog;
    krv::FixedString<8> PurchaseUnit;
    krv::Real ConversionFactor;  // selling units per purchase unit
    krv::PackedDecimal<31, 15> Price;
    krv::PackedDecimal<15, 4> MinimumOrder;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemID{&INVendorRecord::declaration, 0};
    static constexpr krv::KeyRef KeyItemVendor{&INVendorRecord::declaration, 1};
    static constexpr krv::KeyRef KeyRecordID{&INVendorRecord::declaration, 2};
};

static_assert(sizeof(INVendorRecord) == 84);
static_assert(offsetof(INVendorRecord, ItemID) == 4);
static_assert(offsetof(INVendorRecord, VendorID) == 19);
static_assert(offsetof(INVendorRecord, Priority) == 23);
static_assert(offsetof(INVendorRecord, Catalog) == 24);
static_assert(offsetof(INVendorRecord, PurchaseUnit) == 44);
static_assert(offsetof(INVendorRecord, ConversionFactor) == 52);
static_assert(offsetof(INVendorRecord, Price) == 60);
static_assert(offsetof(INVendorRecord, MinimumOrder) == 76);

extern thread_local INVendorRecord INV;  // the thread's vendor line buffer
extern thread_local krv::File INVendor;
