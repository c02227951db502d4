#pragma once
// PODetail: a line of a purchase order.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 522 bytes: the record ends with the quantity in the item's own unit.
struct PODetailRecord {
    krv::Long POID;
    krv::Long RecordID;
    krv::FixedString<15> ItemID;
    krv::Reserved<2> Reserved1;
    krv::FixedString<200> Description;
    krv::PackedDecimal<15, 4> OrderQuantity;  // in the purchase unit
    krv::Reserved<8> Reserved2;
    union {
        krv::PackedDecimal<15, 4> ReceivedQuantity;
        krv::PackedDecimal<15, 4> QuantityReceived;  // the receipt reports' name for it
    };
    krv::Reserved<64> Reserved3;
    union {
        krv::Real UnitPrice;
        krv::Real UnitCost;  // the receipt reports' name for it
    };
    krv::PackedDecimal<15, 2> ExtendedPrice;
    krv::Reserved<8> Reserved4;
    krv::PackedDecimal<15, 2> OpenAmount;
    krv::FixedString<8> PurchaseUnit;
    union {
        krv::FixedString<11> DetailType;  // "Inventory" on a stock item line
        krv::FixedString<11> ItemType;    // the receipt reports' name for it
    };
    krv::Reserved<56> Reserved5;
    krv::Byte InventoryFlag;
    krv::Reserved<37> Reserved6;
    krv::FixedString<20> Catalog;
    krv::Reserved<8> Reserved7;
    krv::FixedString<10> LocationID;
    krv::FixedString<10> BinID;
    krv::Reserved<8> Reserved8;
    krv::PackedDecimal<15, 4> ItemQuantity;  // in the item's own unit

    PODetailRecord() : ReceivedQuantity(), UnitPrice(), DetailType() {}

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&PODetailRecord::declaration, 0};
};

static_assert(sizeof(PODetailRecord) == 522);
static_assert(offsetof(PODetailRecord, ItemID) == 8);
static_assert(offsetof(PODetailRecord, Description) == 25);
static_assert(offsetof(PODetailRecord, OrderQuantity) == 225);
static_assert(offsetof(PODetailRecord, ReceivedQuantity) == 241);
static_assert(offsetof(PODetailRecord, UnitPrice) == 313);
static_assert(offsetof(PODetailRecord, ExtendedPrice) == 321);
static_assert(offsetof(PODetailRecord, OpenAmount) == 337);
static_assert(offsetof(PODetailRecord, PurchaseUnit) == 345);
static_assert(offsetof(PODetailRecord, DetailType) == 353);
static_assert(offsetof(PODetailRecord, InventoryFlag) == 420);
static_assert(offsetof(PODetailRecord, Catalog) == 458);
static_assert(offsetof(PODetailRecord, LocationID) == 486);
static_assert(offsetof(PODetailRecord, BinID) == 496);
static_assert(offsetof(PODetailRecord, ItemQuantity) == 514);
static_assert(offsetof(PODetailRecord, QuantityReceived) == 241);
static_assert(offsetof(PODetailRecord, UnitCost) == 313);
static_assert(offsetof(PODetailRecord, ItemType) == 353);

extern thread_local PODetailRecord POD;  // the thread's purchase order line buffer
extern thread_local krv::File PODetail;
