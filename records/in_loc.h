/*
 * Lays out the 87-byte INLoc record and names its keys by their position in the declaration.
 */
#pragma once
// INLoc: a stock location (warehouse or truck).
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INLocRecord {
    krv::ULong RecordID;
    krv::FixedString<10> LocationID;
    krv::FixedString<60> Description;
    krv::FixedString<1> Type;  // 'W' warehouse, 'T' truck
    krv::Reserved<12> Reserved1;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyLocationID{&INLocRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&INLocRecord::declaration, 1};
};

// The asserts pin the layout with no padding: 4 + 10 + 60 + 1 + 12 = 87, with Type at byte 74, so
// changing any field's size fails to compile.
static_assert(sizeof(INLocRecord) == 87);
static_assert(offsetof(INLocRecord, LocationID) == 4);
static_assert(offsetof(INLocRecord, Description) == 14);
static_assert(offsetof(INLocRecord, Type) == 74);
static_assert(offsetof(INLocRecord, Reserved1) == 75);

extern thread_local INLocRecord INL;  // the thread's location buffer
extern thread_local krv::File INLoc;
