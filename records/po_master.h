/*
 * Lays out a purchase order record byte for byte. The Reserved fields fill the gaps between the
 * named fields, and the static asserts pin the size and each named field's offset. A change to any
 * field's width therefore fails the build instead of silently shifting the stored layout.
 */
#pragma once
// POMaster: a purchase order; the purchasing side of the suite keeps it further.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 205 bytes: the record ends with the status flag.
struct POMasterRecord {
    krv::ULong POID;
    krv::Reserved<5> Reserved1;
    krv::ULong VendorID;
    krv::Reserved<26> Reserved2;
    krv::FixedString<20> OrderedBy;
    krv::DateField EntryDate;
    krv::Reserved<12> Reserved3;
    krv::FixedString<15> PONumber;
    krv::FixedString<1> StatusCode;
    krv::DateField PODate;
    krv::Reserved<12> Reserved4;
    // Both totals carry two decimals; the asserts fix each at 8 bytes, with Total at 107 and
    // OpenTotal at 115.
    krv::PackedDecimal<15, 2> Total;
    krv::PackedDecimal<15, 2> OpenTotal;
    krv::Reserved<81> Reserved5;
    krv::Byte StatusFlag;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyPOID{&POMasterRecord::declaration, 0};
};

static_assert(sizeof(POMasterRecord) == 205);
static_assert(offsetof(POMasterRecord, VendorID) == 9);
static_assert(offsetof(POMasterRecord, OrderedBy) == 39);
static_assert(offsetof(POMasterRecord, EntryDate) == 59);
static_assert(offsetof(POMasterRecord, PONumber) == 75);
static_assert(offsetof(POMasterRecord, StatusCode) == 90);
static_assert(offsetof(POMasterRecord, PODate) == 91);
static_assert(offsetof(POMasterRecord, Total) == 107);
static_assert(offsetof(POMasterRecord, OpenTotal) == 115);
static_assert(offsetof(POMasterRecord, StatusFlag) == 204);

extern thread_local POMasterRecord POM;  // the thread's purchase order buffer
extern thread_local krv::File POMaster;
