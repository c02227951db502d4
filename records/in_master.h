/*
 * Lays out the 1203-byte INMaster item record byte for byte and names its two keys by their
 * position in the declaration. The static_asserts pin the offsets, so a field whose size changes,
 * or padding that appears, fails to compile instead of shifting later fields. Each thread reaches
 * the record through INM, or through INM1 for a second item.
 */
#pragma once
// INMaster: one item of the catalogue. INMasterAlias is the same file through a second buffer,
// for reading another item without disturbing the one in INM.
#include <cstddef>

#include "platform/runtime/data/file.h"

// Packed with no padding: FixedString<N> takes N bytes, ULong and DateField 4, Real 8, and
// PackedDecimal<N, s> (N + 1) / 2 bytes, as the offsets show, e.g. the 31-digit UPC runs from 79
// to Unit at 95.
struct INMasterRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    krv::FixedString<60> Description;
    krv::PackedDecimal<31, 0> UPC;
    krv::FixedString<8> Unit;
    krv::FixedString<8> SellUnit1;
    krv::FixedString<8> SellUnit2;
    krv::FixedString<8> SellUnit3;
    krv::PackedDecimal<15, 4> Quantity;
    krv::FixedString<15> SerialNo;
    krv::PackedDecimal<15, 3> Weight;
    // Three digits packed into the 2 bytes 158 to 160.
    krv::PackedDecimal<3, 0> Warehouse;
    krv::FixedString<10> Location;
    krv::FixedString<10> Bin;
    krv::FixedString<15> AltItemID;
    krv::FixedString<2> ABCRanking;
    krv::PackedDecimal<15, 4> LastCost;
    krv::FixedString<5> EvalMethod;
    krv::FixedString<30> Category;
    krv::Byte Hazardous;
    krv::FixedString<12> GLAccount;
    krv::FixedString<12> IncomeAccount;
    krv::Byte Taxable;
    krv::FixedString<14> CostCode;
    krv::PackedDecimal<15, 4> OnHand;
    krv::PackedDecimal<15, 4> OnOrder;
    // Reserved1 and Reserved2 keep their 8 bytes so OnHandDeduction stays at 304 and ReOrderLevel
    // at 320.
    krv::Reserved<8> Reserved1;
    krv::PackedDecimal<15, 4> OnHandDeduction;
    krv::Reserved<8> Reserved2;
    // Two decimal places, where the other stock quantities here carry four.
    krv::PackedDecimal<15, 2> ReOrderLevel;
    krv::PackedDecimal<15, 4> MinStockingLevel;
    krv::DateField DateChanged;
    krv::FixedString<10> DefaultPickMethod;
    krv::Byte Serialized;
    krv::Real AverageCost;
    krv::Real StandardCost;
    // The fifteen 40-byte UD fields run from 367 to 967; UDk starts at 367 + 40 × (k − 1), e.g.
    // UD10 at 727 and UD15 at 927.
    krv::FixedString<40> UD1;
    krv::FixedString<40> UD2;
    krv::FixedString<40> UD3;
    krv::FixedString<40> UD4;
    krv::FixedString<40> UD5;
    krv::FixedString<40> UD6;
    krv::FixedString<40> UD7;
    krv::FixedString<40> UD8;
    krv::FixedString<40> UD9;
    krv::FixedString<40> UD10;
    krv::FixedString<40> UD11;
    krv::FixedString<40> UD12;
    krv::FixedString<40> UD13;
    krv::FixedString<40> UD14;
    krv::FixedString<40> UD15;  // "1" on an assembly: distribute components to cost codes
    krv::Byte Active;
    krv::Byte Exempt;
    krv::Byte Labor;
    krv::FixedString<1> AssemblyType;  // 'N' none, 'A' assembly, 'B' bundle
    krv::FixedString<100> POSScreenMsg;
    krv::FixedString<100> POSPrintMsg;
    krv::Reserved<8> Reserved3;  // default purchase unit and its companion: kept, never read
    // Spans 1179 to 1187, which the asserts on its neighbours fix.
    krv::Reserved<8> Reserved4;
    // 31 digits with 15 decimals in the last 16 bytes: 1187 + 16 = 1203.
    krv::PackedDecimal<31, 15> DefaultPurchasePrice;

    static const krv::FileDecl& declaration();
    // The second argument is the key's index in the declaration's keys list, so reordering those
    // keys requires changing these indices.
    static constexpr krv::KeyRef KeyItemID{&INMasterRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&INMasterRecord::declaration, 1};
};

// 1203 is also the recordSize the declaration reports, since it uses sizeof.
static_assert(sizeof(INMasterRecord) == 1203);
static_assert(offsetof(INMasterRecord, ItemID) == 4);
static_assert(offsetof(INMasterRecord, Description) == 19);
static_assert(offsetof(INMasterRecord, UPC) == 79);
static_assert(offsetof(INMasterRecord, Unit) == 95);
static_assert(offsetof(INMasterRecord, SellUnit1) == 103);
static_assert(offsetof(INMasterRecord, SellUnit2) == 111);
static_assert(offsetof(INMasterRecord, SellUnit3) == 119);
static_assert(offsetof(INMasterRecord, Quantity) == 127);
static_assert(offsetof(INMasterRecord, SerialNo) == 135);
static_assert(offsetof(INMasterRecord, Weight) == 150);
static_assert(offsetof(INMasterRecord, Warehouse) == 158);
static_assert(offsetof(INMasterRecord, Location) == 160);
static_assert(offsetof(INMasterRecord, Bin) == 170);
static_assert(offsetof(INMasterRecord, AltItemID) == 180);
static_assert(offsetof(INMasterRecord, ABCRanking) == 195);
static_assert(offsetof(INMasterRecord, LastCost) == 197);
static_assert(offsetof(INMasterRecord, EvalMethod) == 205);
static_assert(offsetof(INMasterRecord, Category) == 210);
static_assert(offsetof(INMasterRecord, Hazardous) == 240);
static_assert(offsetof(INMasterRecord, GLAccount) == 241);
static_assert(offsetof(INMasterRecord, IncomeAccount) == 253);
static_assert(offsetof(INMasterRecord, Taxable) == 265);
static_assert(offsetof(INMasterRecord, CostCode) == 266);
static_assert(offsetof(INMasterRecord, OnHand) == 280);
static_assert(offsetof(INMasterRecord, OnOrder) == 288);
static_assert(offsetof(INMasterRecord, Reserved1) == 296);
static_assert(offsetof(INMasterRecord, OnHandDeduction) == 304);
static_assert(offsetof(INMasterRecord, Reserved2) == 312);
static_assert(offsetof(INMasterRecord, ReOrderLevel) == 320);
static_assert(offsetof(INMasterRecord, MinStockingLevel) == 328);
static_assert(offsetof(INMasterRecord, DateChanged) == 336);
static_assert(offsetof(INMasterRecord, DefaultPickMethod) == 340);
static_assert(offsetof(INMasterRecord, Serialized) == 350);
static_assert(offsetof(INMasterRecord, AverageCost) == 351);
static_assert(offsetof(INMasterRecord, StandardCost) == 359);
static_assert(offsetof(INMasterRecord, UD1) == 367);
static_assert(offsetof(INMasterRecord, UD10) == 367 + 40 * 9);
static_assert(offsetof(INMasterRecord, UD15) == 367 + 40 * 14);
// Active at 967 confirms the UD block ends where UD15's 40 bytes do: 927 + 40.
static_assert(offsetof(INMasterRecord, Active) == 967);
static_assert(offsetof(INMasterRecord, Exempt) == 968);
static_assert(offsetof(INMasterRecord, Labor) == 969);
static_assert(offsetof(INMasterRecord, AssemblyType) == 970);
static_assert(offsetof(INMasterRecord, POSScreenMsg) == 971);
static_assert(offsetof(INMasterRecord, POSPrintMsg) == 1071);
static_assert(offsetof(INMasterRecord, Reserved3) == 1171);
static_assert(offsetof(INMasterRecord, DefaultPurchasePrice) == 1187);

// Defined in in_master.cpp; each thread has its own copy of all four.
extern thread_local INMasterRecord INM;   // the thread's item buffer
extern thread_local INMasterRecord INM1;  // the thread's alias buffer
extern thread_local krv::File INMaster;
extern thread_local krv::File INMasterAlias;
