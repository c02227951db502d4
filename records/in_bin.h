#pragma once
// INBin: an area of a location.
#include <cstddef>

#include "platform/runtime/data/file.h"

// 84 bytes: the record ends with the area id, which is stored after the description.
struct INBinRecord {
    krv::ULong RecordID;
    krv::FixedString<10> LocationID;
    krv::FixedString<60> Description;
    krv::FixedString<10> BinID;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyBinID{&INBinRecord::declaration, 0};
    static constexpr krv::KeyRef KeyLocBin{&INBinRecord::declaration, 1};
    static constexpr krv::KeyRef KeyLocationID{&INBinRecord::declaration, 2};
    static constexpr krv::KeyRef KeyRecordID{&INBinRecord::declaration, 3};
};

static_assert(sizeof(INBinRecord) == 84);
static_assert(offsetof(INBinRecord, LocationID) == 4);
static_assert(offsetof(INBinRecord, Description) == 14);
static_assert(offsetof(INBinRecord, BinID) == 74);

extern thread_local INBinRecord INBN;  // the thread's area buffer
extern thread_local krv::File INBin;
