/*
 * Lays out one ticket line as a packed 281-byte record, and static_asserts pin every field offset
 * so the struct matches the stored row byte for byte. A line joins its ticket through TicketID or,
 * as a component, its assembly header through AssemblyID, and DetailID identifies the line itself.
 * The KeyRefs name keys by their index in the declaration built in in_tk_det.cpp, and INTD with
 * INTkDet give each thread its own buffer and file.
 */
#pragma once
// INTkDet: a ticket line (adjustment line, pick-ticket line, assembly component line, or a
// line another module records).
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INTkDetRecord {
    krv::ULong TicketID;    // 0 on component lines
    krv::ULong DetailID;
    krv::ULong AssemblyID;  // the assembly header of a component line, else 0
    krv::FixedString<10> Type;  // "Add"/"Remove", or "Location", "Job", "Equipment", "GL Account"
    krv::Reserved<4> Reserved1;
    krv::FixedString<10> LocationFrom;
    krv::FixedString<10> BinFrom;
    krv::FixedString<10> LocationTo;
    krv::FixedString<10> BinTo;
    krv::FixedString<10> JobID;
    krv::FixedString<14> CostCode;
    krv::FixedString<10> EquipmentID;
    krv::FixedString<10> CostCategory;
    krv::FixedString<15> ItemID;
    krv::PackedDecimal<15, 4> Quantity;
    krv::PackedDecimal<15, 4> ExtQuantity;
    krv::Real UnitCost;
    krv::PackedDecimal<15, 4> NetSalesPrice;
    krv::FixedString<12> Account;
    krv::Long SerialID;
    krv::FixedString<10> ValueType;
    krv::Long SourceID;
    krv::FixedString<3> Source;  // "TIK", blank, "A/P", "A/R", "INV"
    krv::Long GLTransID;
    krv::PackedDecimal<15, 2> CostOfGoodsSold;
    krv::FixedString<8> UnitName;
    krv::FixedString<30> SourceInvoice;
    krv::Byte Filled;
    krv::Reserved<40> Reserved2;

    static const krv::FileDecl& declaration();
    // These indexes must follow the order of .keys in declaration(). KeyDetailID at index 2 is the
    // only unique key.
    static constexpr krv::KeyRef KeyTicketID{&INTkDetRecord::declaration, 0};
    static constexpr krv::KeyRef KeyAssemblyID{&INTkDetRecord::declaration, 1};
    static constexpr krv::KeyRef KeyDetailID{&INTkDetRecord::declaration, 2};
    static constexpr krv::KeyRef KeyItemID{&INTkDetRecord::declaration, 3};
};

// Any padding or resizing breaks these asserts. For example, 4 + 4 + 4 bytes of ids, 10 of Type
// and 4 reserved put LocationFrom at 26.
static_assert(sizeof(INTkDetRecord) == 281);
static_assert(offsetof(INTkDetRecord, DetailID) == 4);
static_assert(offsetof(INTkDetRecord, AssemblyID) == 8);
static_assert(offsetof(INTkDetRecord, Type) == 12);
static_assert(offsetof(INTkDetRecord, Reserved1) == 22);
static_assert(offsetof(INTkDetRecord, LocationFrom) == 26);
static_assert(offsetof(INTkDetRecord, BinFrom) == 36);
static_assert(offsetof(INTkDetRecord, LocationTo) == 46);
static_assert(offsetof(INTkDetRecord, BinTo) == 56);
static_assert(offsetof(INTkDetRecord, JobID) == 66);
static_assert(offsetof(INTkDetRecord, CostCode) == 76);
static_assert(offsetof(INTkDetRecord, EquipmentID) == 90);
static_assert(offsetof(INTkDetRecord, CostCategory) == 100);
static_assert(offsetof(INTkDetRecord, ItemID) == 110);
// Quantity starts at 125 because ItemID starts at 110 and takes 15 bytes. Each PackedDecimal<15,
// 4> takes 8 bytes, as Quantity at 125 and ExtQuantity at 133 show.
static_assert(offsetof(INTkDetRecord, Quantity) == 125);
static_assert(offsetof(INTkDetRecord, ExtQuantity) == 133);
static_assert(offsetof(INTkDetRecord, UnitCost) == 141);
static_assert(offsetof(INTkDetRecord, NetSalesPrice) == 149);
static_assert(offsetof(INTkDetRecord, Account) == 157);
static_assert(offsetof(INTkDetRecord, SerialID) == 169);
static_assert(offsetof(INTkDetRecord, ValueType) == 173);
static_assert(offsetof(INTkDetRecord, SourceID) == 183);
static_assert(offsetof(INTkDetRecord, Source) == 187);
// GLTransID starts at 190 because Source starts at 187 and takes 3 bytes.
static_assert(offsetof(INTkDetRecord, GLTransID) == 190);
static_assert(offsetof(INTkDetRecord, CostOfGoodsSold) == 194);
static_assert(offsetof(INTkDetRecord, UnitName) == 202);
static_assert(offsetof(INTkDetRecord, SourceInvoice) == 210);
static_assert(offsetof(INTkDetRecord, Filled) == 240);
// Reserved2 at 241 plus its 40 bytes ends the record at 281, which matches the size assert.
static_assert(offsetof(INTkDetRecord, Reserved2) == 241);

extern thread_local INTkDetRecord INTD;  // the thread's ticket line buffer
extern thread_local krv::File INTkDet;
