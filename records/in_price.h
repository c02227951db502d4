#pragma once
// INPrice: an item's sales price at one price level. INPriceAlias is a second buffer on it.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 44 bytes: the record ends with the unit of the price.
struct INPriceRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    krv::Byte Level;  // level 1 is the item's selling price
    krv::PackedDecimal<31, 15> Price;
    krv::FixedString<8> Unit;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemID{&INPriceRecord::declaration, 0};
    static constexpr krv::KeyRef KeyItemLevel{&INPriceRecord::declaration, 1};
    static constexpr krv::KeyRef KeyLevelItem{&INPriceRecord::declaration, 2};
    static constexpr krv::KeyRef KeyRecordID{&INPriceRecord::declaration, 3};
};

static_assert(sizeof(INPriceRecord) == 44);
static_assert(offsetof(INPriceRecord, ItemID) == 4);
static_assert(offsetof(INPriceRecord, Level) == 19);
static_assert(offsetof(INPriceRecord, Price) == 20);
static_assert(offsetof(INPriceRecord, Unit) == 36);

extern thread_local INPriceRecord INP;   // the thread's price buffer
extern thread_local INPriceRecord INP1;  // the thread's alias buffer
extern thread_local krv::File INPrice;
extern thread_local krv::File INPriceAlias;
