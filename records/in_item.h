#pragma once
// INItem: the stock of one item at one location and area. Posting keeps the quantity on hand;
// the module writes only the committed quantity.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 55 bytes: the record ends with the committed quantity.
struct INItemRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    krv::FixedString<10> LocationID;
    krv::FixedString<10> BinID;
    krv::PackedDecimal<15, 4> QuantityOnHand;
    krv::PackedDecimal<15, 4> QuantityCommitted;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemID{&INItemRecord::declaration, 0};
    static constexpr krv::KeyRef KeyItemLocBin{&INItemRecord::declaration, 1};
    static constexpr krv::KeyRef KeyLocBin{&INItemRecord::declaration, 2};
};

static_assert(sizeof(INItemRecord) == 55);
static_assert(offsetof(INItemRecord, ItemID) == 4);
static_assert(offsetof(INItemRecord, LocationID) == 19);
static_assert(offsetof(INItemRecord, BinID) == 29);
static_assert(offsetof(INItemRecord, QuantityOnHand) == 39);
static_assert(offsetof(INItemRecord, QuantityCommitted) == 47);

extern thread_local INItemRecord INI;  // the thread's stock buffer
extern thread_local krv::File INItem;
