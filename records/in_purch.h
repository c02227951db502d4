#pragma once
// INPurch: one purchase lot of an item, the cost layer removals are valued from. Rows and their
// quantities belong to posting; the module writes only the hold fields.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 122 bytes: the record ends with the remaining quantity.
struct INPurchRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    union {
        krv::Long LotRef;      // the purchase the lot came from
        krv::Long PurchaseID;  // the serial lists' name for it
    };
    krv::DateField Date;
    krv::PackedDecimal<15, 4> Quantity;
    krv::Reserved<10> Reserved1;
    krv::Real UnitCost;
    union {
        krv::PackedDecimal<15, 4> Amount;          // the purchase amount of the lot
        krv::PackedDecimal<15, 4> PurchaseAmount;  // the serial reports' name for it
    };
    krv::Long SerialID;                // serial number of a one-piece lot, 0 for plain lots
    krv::FixedString<10> LocationID;
    krv::FixedString<10> BinID;
    krv::PackedDecimal<15, 4> QuantityUsed;
    krv::PackedDecimal<15, 4> QuantityTaken;  // 1 while an unposted line holds the lot
    krv::Short LotFlag;
    krv::Reserved<5> Reserved2;
    krv::FixedString<1> TagStatus;  // blank free, 'T' held by a pick or adjustment line, 'A' by a component
    krv::Long TagDetailID;          // the holding line
    krv::Reserved<1> Reserved3;
    krv::PackedDecimal<15, 4> QuantityRemaining;

    INPurchRecord() : LotRef(), Amount() {}

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemID{&INPurchRecord::declaration, 0};
    static constexpr krv::KeyRef KeyItemDate{&INPurchRecord::declaration, 1};
    static constexpr krv::KeyRef KeySerialNo{&INPurchRecord::declaration, 2};
    static constexpr krv::KeyRef KeyOpenItemDate{&INPurchRecord::declaration, 3};  // open lots only
};

static_assert(sizeof(INPurchRecord) == 122);
static_assert(offsetof(INPurchRecord, ItemID) == 4);
static_assert(offsetof(INPurchRecord, LotRef) == 19);
static_assert(offsetof(INPurchRecord, PurchaseID) == 19);
static_assert(offsetof(INPurchRecord, Date) == 23);
static_assert(offsetof(INPurchRecord, Quantity) == 27);
static_assert(offsetof(INPurchRecord, Reserved1) == 35);
static_assert(offsetof(INPurchRecord, UnitCost) == 45);
static_assert(offsetof(INPurchRecord, Amount) == 53);
static_assert(offsetof(INPurchRecord, PurchaseAmount) == 53);
static_assert(offsetof(INPurchRecord, SerialID) == 61);
static_assert(offsetof(INPurchRecord, LocationID) == 65);
static_assert(offsetof(INPurchRecord, BinID) == 75);
static_assert(offsetof(INPurchRecord, QuantityUsed) == 85);
static_assert(offsetof(INPurchRecord, QuantityTaken) == 93);
static_assert(offsetof(INPurchRecord, LotFlag) == 101);
static_assert(offsetof(INPurchRecord, Reserved2) == 103);
static_assert(offsetof(INPurchRecord, TagStatus) == 108);
static_assert(offsetof(INPurchRecord, TagDetailID) == 109);
static_assert(offsetof(INPurchRecord, Reserved3) == 113);
static_assert(offsetof(INPurchRecord, QuantityRemaining) == 114);

extern thread_local INPurchRecord INPU;  // the thread's purchase lot buffer
extern thread_local krv::File INPurch;
